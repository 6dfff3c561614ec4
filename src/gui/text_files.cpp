/*
 * Reads whole files as raw bytes and writes UTF-8 text with the platform's line endings. Open,
 * read and write failures become a std::runtime_error through fail. A write goes straight into an
 * existing pipe or device. For any other path it goes through QSaveFile, which commits the new
 * content only after every piece was written.
 */
#include "gui/text_files.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <QFile>
#include <QSaveFile>

#include "gui/line_ends.hpp"
#include "gui/qt_text.hpp"

namespace vantiro::gui {

namespace {

// One mebibyte of input per conversion step, so the line-end conversion never copies the whole
// text at once.
constexpr std::size_t WRITE_PIECE_BYTES = std::size_t{1} << 20;

[[noreturn]] void fail(const char* what, const QString& path, const QString& reason) {
    throw std::runtime_error(std::string(what) + " " + to_utf8(path) + ": " + to_utf8(reason));
}

// A pipe or a device that already stands at `path`: written into, never replaced.
bool names_special_file(const QString& path) {
    std::error_code unknown;
    // Errors are ignored: an unknown status counts as not existing, so the path is treated as an
    // ordinary file.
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

void write_utf8_file(const QString& path, std::string_view text, std::string_view tail) {
    // In pieces, so that a large text is not copied whole for its line endings.
    const auto write_all = [&text, &tail](QFileDevice& file) {
        for (std::string_view part : {text, tail}) {
            while (!part.empty()) {
                const std::string piece = with_platform_line_ends(part.substr(0, WRITE_PIECE_BYTES));
                // The prefix removed matches the length of the substr, including a last piece
                // shorter than WRITE_PIECE_BYTES.
                part.remove_prefix(std::min(part.size(), WRITE_PIECE_BYTES));
                const auto size = static_cast<qint64>(piece.size());
                if (file.write(piece.data(), size) != size) {
                    return false;
                }
            }
        }
        return true;
    };
    if (names_special_file(path)) {
        // Written in place and flushed; no temporary file is made for it.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !write_all(file) || !file.flush()) {
            fail("Cannot write", path, file.errorString());
        }
        return;
    }
    // The text goes to a temporary file beside the target, which replaces it when complete.
    QSaveFile file(path);
    // If no temporary file can be made beside the target, QSaveFile writes to the target directly
    // instead.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        fail("Cannot write", path, file.errorString());
    }
    if (!write_all(file) || !file.commit()) {
        fail("Cannot write", path, file.errorString());
    }
}

std::string UserFiles::read(const std::filesystem::path& path) const {
    const QByteArray bytes = read_bytes(path_to_qstring(path));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void UserFiles::write(const std::filesystem::path& path, std::string_view text, std::string_view tail) const {
    write_utf8_file(path_to_qstring(path), text, tail);
}

}  // namespace vantiro::gui
