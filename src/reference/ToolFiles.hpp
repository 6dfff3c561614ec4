#pragma once
// Reading a tool's input file and writing its output file.

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace ades {

// The whole content of `file`. Throws AdesError when it cannot be read.
std::string readInputFile(const std::filesystem::path& file);

// Reads all of `file`, a piece at a time, as text in `encoding` and gives the size of that text in
// UTF-8. Throws AdesError "FILE is not valid NAME text" (`encodingName` as the user wrote it) when
// it is not, and the errors of readInputFile.
std::size_t checkInputText(const std::filesystem::path& file, vantiro::text::Encoding encoding,
                           const std::string& encodingName);

// `file` opened for reading in binary. Throws the AdesError readInputFile throws when it cannot
// be opened (a folder, a file that is missing or unreadable).
std::ifstream openInputFile(const std::filesystem::path& file);

// Writes `bytes` to `file`. A regular file, or a new one, is replaced as a whole: the bytes go
// to a temporary file beside it that is renamed over it when complete, so a failure never
// leaves a partial file. Anything else that already stands there (a terminal, a pipe, a
// device such as the null device) is written to directly and never replaced. Throws
// AdesError when the file cannot be written.
void writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace ades
