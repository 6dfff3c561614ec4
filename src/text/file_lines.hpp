#pragma once
// Reading a text file one line at a time, in a given encoding, without holding the whole file.
// Lines end at LF, CR or CR LF, the breaks of a file opened as text; the other line breaks of
// split_lines stay inside the line. A final break does not start an empty last line.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "text/decode.hpp"

namespace vantiro::text {

// A file that cannot be opened or read, or bytes that are not valid in the file's encoding.
class FileReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FileLineReader {
public:
    // Opens `file`. A UTF-8 file's byte-order mark is skipped. Throws FileReadError when the
    // file cannot be opened.
    FileLineReader(const std::filesystem::path& file, Encoding encoding);

    // Stores the next line, as UTF-8 without its line end, in `line` and returns true; returns
    // false at the end of the file. Throws FileReadError for a read failure or for a line whose
    // bytes are not valid in the encoding.
    bool next(std::string& line);

    // Lines returned so far.
    std::size_t linesRead() const noexcept { return linesRead_; }

private:
    bool fill();  // reads more bytes into buffer_; false at the end of the file
    std::size_t findLineBreak(std::size_t from) const noexcept;  // LF or CR, or npos

    std::filesystem::path file_;
    Encoding encoding_;
    std::ifstream input_;
    std::string buffer_;
    std::size_t position_ = 0;  // start of the unread bytes in buffer_
    bool atEnd_ = false;
    std::size_t linesRead_ = 0;
};

}  // namespace vantiro::text
