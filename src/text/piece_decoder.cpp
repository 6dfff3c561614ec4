#include "text/piece_decoder.hpp"

#include <algorithm>

#include "text/utf8.hpp"

namespace vantiro::text {
namespace {

// The length of the UTF-8 sequence a lead byte begins; 0 for a byte that begins none.
std::size_t sequence_length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Where the bytes of a sequence that `bytes` cuts at its end begin; bytes.size() when none is cut.
std::size_t cut_sequence_start(std::string_view bytes) {
    const std::size_t look_back = std::min<std::size_t>(bytes.size(), 3);
    for (std::size_t back = 1; back <= look_back; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        return sequence_length(byte) > back ? bytes.size() - back : bytes.size();
    }
    return bytes.size();
}

}  // namespace

std::optional<std::string> PieceDecoder::decode(std::string_view piece) {
    if (encoding_ != Encoding::Utf8) return decode_strict(piece, encoding_);
    std::string bytes = std::move(waiting_);
    bytes += piece;
    const std::size_t end = cut_sequence_start(bytes);
    waiting_.assign(bytes, end, std::string::npos);
    bytes.resize(end);
    if (!is_valid_utf8(bytes)) return std::nullopt;
    return bytes;
}

}  // namespace vantiro::text
