#pragma once
// Moving a tool's standard input into a file and a result file to standard output a piece at a
// time, so that memory stays flat whatever their size, checking on the way that they are text
// in the encoding named on the command line.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "text/decode.hpp"

namespace ades {

// Copies all of `input` into `file`. Throws AdesError "standard input is not valid NAME text"
// when it is not text in `encoding` (`encodingName` as the user wrote it), and when either side
// cannot be read or written.
void spoolStandardInput(std::istream& input, const std::filesystem::path& file,
                        vantiro::text::Encoding encoding, const std::string& encodingName);

// Checks that `file` is text in `encoding` (AdesError "the output is not valid NAME text"
// otherwise, before anything is written), then removes its name, so that nothing is left even
// when the copy is cut short, and copies it to `out`. The stream's state tells whether all of
// it arrived.
void moveFileToStream(const std::filesystem::path& file, std::ostream& out,
                      vantiro::text::Encoding encoding, const std::string& encodingName);

}  // namespace ades
