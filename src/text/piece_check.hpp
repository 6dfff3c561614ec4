#pragma once
// Checking that bytes are text in an encoding a piece at a time, for files too large to hold.

#include <string>
#include <string_view>

#include "text/decode.hpp"

namespace vantiro::text {

class PieceCheck {
public:
    explicit PieceCheck(Encoding encoding) : encoding_(encoding) {}

    // Checks the next piece; false when the bytes so far are not text in the encoding. A UTF-8
    // sequence cut by the end of a piece waits for the next one.
    bool add(std::string_view piece);
    // Whether the text ended where a character ends.
    bool finish() const noexcept { return pending_.empty(); }

private:
    Encoding encoding_;
    std::string pending_;
};

}  // namespace vantiro::text
