#pragma once
// A tool's input file read as text in the encoding the user named, a piece at a time: a stream of
// UTF-8 text for readers that take a stream.

#include <filesystem>
#include <fstream>
#include <istream>
#include <streambuf>
#include <string>

#include "text/piece_decoder.hpp"

namespace ades {

class DecodedInputBuffer final : public std::streambuf {
public:
    // Opens `file` (the errors of openInputFile). The text must have passed checkInputText: bytes
    // that are not valid in the encoding end the text early.
    DecodedInputBuffer(const std::filesystem::path& file, vantiro::text::Encoding encoding);

protected:
    int_type underflow() override;

private:
    std::ifstream input_;
    vantiro::text::PieceDecoder decoder_;
    std::string piece_;  // bytes as read
    std::string text_;   // their text
};

class DecodedInputFile final : public std::istream {
public:
    DecodedInputFile(const std::filesystem::path& file, vantiro::text::Encoding encoding);
    DecodedInputFile(const DecodedInputFile&) = delete;
    DecodedInputFile& operator=(const DecodedInputFile&) = delete;

private:
    DecodedInputBuffer buffer_;
};

}  // namespace ades
