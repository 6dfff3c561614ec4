#include "gui/text_files.hpp"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <QFile>
#include <QSaveFile>

#include "gui/line_ends.hpp"
#include "gui/qt_text.hpp"
#include "text/decode.hpp"

namespace vantiro::gui {

namespace {

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw std::runtime_error(std::string(what) + " " + to_utf8(path) + ": " + to_utf8(reason));
}

// A pipe or a device that already stands at `path`: written into, never replaced.
bool names_special_file(const QString& path) {
    std::error_code unknown;
    const std::filesystem::file_status status = std::filesystem::status(qstring_to_path(path), unknown);
    return std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
}

QByteArray read_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("Cannot open", path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail("Cannot read", path, file.errorString());
    }
    return bytes;
}

}  // namespace

std::string read_text_file(const QString& path) {
    const QByteArray bytes = read_bytes(path);
    return text::decode_file_bytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void write_utf8_file(const QString& path, std::string_view text) {
    const std::string content = with_platform_line_ends(text);
    const qint64 size = static_cast<qint64>(content.size());
    if (names_special_file(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), size) != size || !file.flush()) {
            fail("Cannot write", path, file.errorString());
        }
        return;
    }
    // The text goes to a temporary file beside the target, which replaces it when complete.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        fail("Cannot write", path, file.errorString());
    }
    if (file.write(content.data(), size) != size || !file.commit()) {
        fail("Cannot write", path, file.errorString());
    }
}

}  // namespace vantiro::gui
