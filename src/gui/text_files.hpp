#pragma once
// Reading and writing the files the user opens and saves from the window. Failures throw
// std::runtime_error with a message that names the file and the system's reason.

#include <string>
#include <string_view>

#include <QString>

#include "gui/session/ports.hpp"

namespace vantiro::gui {

// `text` followed by `tail`, UTF-8 without byte-order mark, LF written as the platform's line
// ending. The old file is replaced only once the new content is complete.
void write_utf8_file(const QString& path, std::string_view text, std::string_view tail = {});

// Reading a file's bytes and the above, for the session.
class UserFiles final : public SessionFiles {
public:
    std::string read(const std::filesystem::path& path) const override;
    void write(const std::filesystem::path& path, std::string_view text, std::string_view tail) const override;
};

}  // namespace vantiro::gui
