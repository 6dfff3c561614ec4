// Renders assets/vantiro_logo.svg into the window icons: a 256 x 256 PNG and a multi-size ICO;
// or into the PNG sizes of a desktop icon theme, <folder>/<N>x<N>/apps/<name>.png.
// The logo is wider than tall; it is centred on a transparent square.
//   render_logo <logo.svg> <logo.png> <logo.ico>
//   render_logo --icon-theme <logo.svg> <folder> <name>
#include <cstdint>
#include <iostream>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The scale fits the logo's larger side to the square, and the shorter side is centred. For
// example, a 400 x 200 logo at side 256 gets a scale of 0.64, is drawn at 256 x 128, and starts at
// y = 64.
QImage render_square(QSvgRenderer& renderer, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QSizeF logo = renderer.defaultSize();
    const double scale = side / std::max(logo.width(), logo.height());
    const QSizeF drawn = logo * scale;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF((side - drawn.width()) / 2, (side - drawn.height()) / 2,
                                     drawn.width(), drawn.height()));
    return image;
}

// Encodes into memory, so the same bytes serve both a PNG file and an ICO entry.
QByteArray png_bytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the low byte first: 0x0116 written in 2 bytes gives 0x16, then 0x01.
void append_le(QByteArray& out, std::uint32_t value, int byte_count) {
    for (int i = 0; i < byte_count; ++i) {
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// An ICO file whose images are stored as PNG, which Windows reads since Vista.
QByteArray ico_bytes(QSvgRenderer& renderer, const std::vector<int>& sides) {
    // Every size is rendered and encoded first, because the directory entries need each image's
    // byte length.
    std::vector<QByteArray> images;
    for (const int side : sides) {
        images.push_back(png_bytes(render_square(renderer, side)));
    }
    QByteArray out;
    append_le(out, 0, 2);  // reserved
    append_le(out, 1, 2);  // type: icon
    append_le(out, static_cast<std::uint32_t>(sides.size()), 2);
    // The first image starts after the 6-byte header and one 16-byte entry per image: 7 sizes give
    // an offset of 6 + 112 = 118. Each later offset adds the previous image's length.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sides.size());
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // A width or height byte cannot hold 256, so any side of 256 or more is stored as 0.
        const std::uint32_t side = sides[i] >= 256 ? 0 : static_cast<std::uint32_t>(sides[i]);
        append_le(out, side, 1);  // width, 0 meaning 256
        append_le(out, side, 1);  // height
        append_le(out, 0, 1);     // no palette
        append_le(out, 0, 1);     // reserved
        append_le(out, 1, 2);     // colour planes
        append_le(out, 32, 2);    // bits per pixel
        append_le(out, static_cast<std::uint32_t>(images[i].size()), 4);
        append_le(out, offset, 4);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images) {
        out.append(image);
    }
    return out;
}

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Succeeds only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool write_icon_theme(QSvgRenderer& renderer, const QString& folder, const QString& name) {
    // Creates each size folder as needed and stops at the first one that fails, so earlier sizes
    // may already be on disk.
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const QString size_folder = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(side);
        if (!QDir().mkpath(size_folder) ||
            !write_file(size_folder + "/" + name + ".png", png_bytes(render_square(renderer, side)))) {
            std::cerr << "render_logo: cannot write into " << size_folder.toStdString() << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The icon-theme form is recognised before the usage check, because it takes 5 arguments where
    // the other form takes 4. Wrong usage exits with 2; read and write failures exit with 1.
    if (argc == 5 && QByteArray(argv[1]) == "--icon-theme") {
        QGuiApplication application(argc, argv);
        QSvgRenderer renderer(QString::fromLocal8Bit(argv[2]));
        if (!renderer.isValid()) {
            std::cerr << "render_logo: cannot read " << argv[2] << "\n";
            return 1;
        }
        return write_icon_theme(renderer, QString::fromLocal8Bit(argv[3]),
                                QString::fromLocal8Bit(argv[4]))
                   ? 0
                   : 1;
    }
    if (argc != 4) {
        std::cerr << "usage: render_logo <logo.svg> <logo.png> <logo.ico>\n"
                     "       render_logo --icon-theme <logo.svg> <folder> <name>\n";
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::cerr << "render_logo: cannot read " << argv[1] << "\n";
        return 1;
    }
    // The PNG is written before the ICO, so a failed ICO leaves the PNG in place.
    if (!write_file(QString::fromLocal8Bit(argv[2]), png_bytes(render_square(renderer, 256)))) {
        std::cerr << "render_logo: cannot write " << argv[2] << "\n";
        return 1;
    }
    if (!write_file(QString::fromLocal8Bit(argv[3]),
                    ico_bytes(renderer, {16, 24, 32, 48, 64, 128, 256}))) {
        std::cerr << "render_logo: cannot write " << argv[3] << "\n";
        return 1;
    }
    return 0;
}
