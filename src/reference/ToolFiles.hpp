#pragma once
// Reading a tool's input file and writing its output file.

#include <filesystem>
#include <string>
#include <string_view>

namespace ades {

// The whole content of `file`. Throws AdesError when it cannot be read.
std::string readInputFile(const std::filesystem::path& file);

// Writes `bytes` to `file`. A regular file, or a new one, is replaced as a whole: the bytes go
// to a temporary file beside it that is renamed over it when complete, so a failure never
// leaves a partial file. Anything else that already stands there (a terminal, a pipe, a
// device such as the null device) is written to directly and never replaced. Throws
// AdesError when the file cannot be written.
void writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ades
