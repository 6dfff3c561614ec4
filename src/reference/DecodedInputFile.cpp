/*
 * Reads the file in 64 KiB pieces and decodes each with PieceDecoder into UTF-8 text, which serves
 * as the stream's get area.
 */
#include "reference/DecodedInputFile.hpp"

#include <optional>

#include "reference/ToolFiles.hpp"

namespace ades {

DecodedInputBuffer::DecodedInputBuffer(const std::filesystem::path& file, vantiro::text::Encoding encoding)
    : input_(openInputFile(file)), decoder_(encoding), piece_(std::size_t{1} << 16, '\0') {}

DecodedInputBuffer::int_type DecodedInputBuffer::underflow() {
    // A piece that decodes to no text leaves the area empty, so the loop reads on; nothing read,
    // or a failed decode, ends the stream.
    while (gptr() == egptr()) {
        input_.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
        const auto count = static_cast<std::size_t>(input_.gcount());
        std::optional<std::string> text =
            count > 0 ? decoder_.decode(std::string_view(piece_).substr(0, count)) : std::nullopt;
        if (!text) return traits_type::eof();
        text_ = std::move(*text);
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }
    return traits_type::to_int_type(*gptr());
}

DecodedInputFile::DecodedInputFile(const std::filesystem::path& file, vantiro::text::Encoding encoding)
    : std::istream(nullptr), buffer_(file, encoding) {
    // The buffer is attached only here because the istream base is built before the buffer_
    // member.
    rdbuf(&buffer_);
}

}  // namespace ades
