#pragma once
// Writing PSV text line by line in the output's encoding; every line ends with LF.

#include <ostream>
#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace ades {

class PsvLineWriter {
public:
    // `encoding` names one of the encodings of text/decode.hpp ("UTF-8", "latin-1", "cp1252",
    // "ascii", ...). Throws AdesError for an unknown name.
    PsvLineWriter(std::ostream& out, std::string_view encoding);

    // Writes `line` (UTF-8) and a line feed. Throws AdesError for a character the encoding
    // has no byte for.
    void writeLine(std::string_view line);
    // Hands the lines written so far to the stream. Lines are collected in blocks; call this
    // at the end, or the last block never reaches the stream.
    void flush();

private:
    std::string pending_;
    std::ostream& out_;
    vantiro::text::Encoding encoding_;
    std::string encodingName_;
};

}  // namespace ades
