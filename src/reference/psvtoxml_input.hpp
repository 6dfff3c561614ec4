#pragma once
// Reading a PSV file line by line, in blocks, so that memory does not grow with the file. LF,
// CR LF and CR end a line; a last line without a line end is read whole. Every line comes back
// as UTF-8, decoded from the file's encoding.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "text/decode.hpp"

namespace ades {

// The PSV input cannot be used: it cannot be read, is not text in its encoding, or holds no
// version line.
class PsvInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PsvLineReader {
public:
    // Opens `file`. `encoding` names one of the encodings of text/decode.hpp ("UTF-8",
    // "latin-1", "cp1252", "ascii", ...). Throws PsvInputError when the file cannot be read or
    // the encoding is unknown.
    PsvLineReader(const std::filesystem::path& file, std::string_view encoding);

    // Stores the next line, without its line end, in `line` (valid until the next call) and
    // returns true; false at the end of the file. A UTF-8 byte-order mark at the start is
    // skipped. Throws PsvInputError for a line that is not text in the file's encoding.
    bool next(std::string_view& line);

    std::uintmax_t bytesRead() const noexcept { return bytesRead_; }
    std::uintmax_t fileSize() const noexcept { return fileSize_; }

private:
    bool fill();
    std::string_view decode(std::string_view bytes);

    std::filesystem::path file_;
    std::ifstream input_;
    vantiro::text::Encoding encoding_;
    std::string encodingName_;
    std::vector<char> buffer_;
    std::size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    std::size_t end_ = 0;
    bool endOfFile_ = false;
    bool firstLine_ = true;
    std::uintmax_t lineNumber_ = 0;
    std::uintmax_t bytesRead_ = 0;
    std::uintmax_t fileSize_ = 0;
    std::string decoded_;
};

}  // namespace ades
