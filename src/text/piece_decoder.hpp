#pragma once
// Decoding a text that arrives in pieces (a file read a piece at a time) into UTF-8.

#include <optional>
#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace vantiro::text {

// Strict decoding (decode_strict) of consecutive pieces: the bytes of a UTF-8 sequence that a
// piece cuts at its end wait for the next piece.
class PieceDecoder {
public:
    explicit PieceDecoder(Encoding encoding) : encoding_(encoding) {}

    // The text of `piece` after the bytes waiting from the last one; nothing when the bytes are
    // not valid in the encoding.
    std::optional<std::string> decode(std::string_view piece);
    // Whether no bytes wait: true at the end of a valid text.
    bool complete() const noexcept { return waiting_.empty(); }

private:
    Encoding encoding_;
    std::string waiting_;
};

}  // namespace vantiro::text
