#include "gui/text_files.hpp"

#include <stdexcept>

#include <QFile>
#include <QSaveFile>

#include "gui/line_ends.hpp"
#include "gui/qt_text.hpp"
#include "text/decode.hpp"
#include "text/utf8.hpp"

namespace vantiro::gui {

namespace {

constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw std::runtime_error(std::string(what) + " " + to_utf8(path) + ": " + to_utf8(reason));
}

}  // namespace

std::string read_utf8_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("Cannot open", path, file.errorString());
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        fail("Cannot read", path, file.errorString());
    }
    std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!text::is_valid_utf8(content)) {
        fail("Cannot read", path, QStringLiteral("the file is not UTF-8 text"));
    }
    if (content.starts_with(UTF8_BOM)) {
        content.remove_prefix(UTF8_BOM.size());
    }
    return text::normalize_newlines(content);
}

void write_utf8_file(const QString& path, std::string_view text) {
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        fail("Cannot write", path, file.errorString());
    }
    const std::string content = with_platform_line_ends(text);
    if (file.write(content.data(), static_cast<qint64>(content.size())) !=
            static_cast<qint64>(content.size()) ||
        !file.commit()) {
        fail("Cannot write", path, file.errorString());
    }
}

}  // namespace vantiro::gui
