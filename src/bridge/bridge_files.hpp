#pragma once
// Small file helpers of the reference engine bridge.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantiro {

// The text of a file: UTF-8 (a byte-order mark skipped), else Windows-1252, else ISO-8859-1;
// CR LF and lone CR become LF. Throws std::system_error naming the file when it cannot be read.
std::string _read_text(const std::filesystem::path& path);

// The file suffix the toolkit expects for a format: ".obs" for "obs80", ".xml" for the ADES
// XML formats, ".psv" for the ADES PSV formats, ".txt" for anything else.
std::string _suffix_for_format(std::string_view format);

}  // namespace vantiro
