#pragma once
// Forward reading of a UTF-8 text one code point at a time, for hand-written matchers of
// fixed layouts. Nothing is allocated; ASCII takes a fast path.

#include <cstddef>
#include <string_view>

#include "text/utf8.hpp"

namespace vantiro::text {

class CodePointCursor {
public:
    // Returned by peek() and next() at the end of the text; no character has this value.
    static constexpr char32_t end_of_text = 0x110000;

    explicit CodePointCursor(std::string_view s) noexcept : text_(s) {}

    bool at_end() const noexcept { return offset_ >= text_.size(); }

    char32_t peek() const noexcept {
        if (at_end()) {
            return end_of_text;
        }
        const auto byte = static_cast<unsigned char>(text_[offset_]);
        if (byte < 0x80) {
            return byte;
        }
        std::size_t probe = offset_;
        return next_code_point(text_, probe);
    }

    char32_t next() noexcept {
        if (at_end()) {
            return end_of_text;
        }
        const auto byte = static_cast<unsigned char>(text_[offset_]);
        if (byte < 0x80) {
            ++offset_;
            return byte;
        }
        return next_code_point(text_, offset_);
    }

    // Consumes the next code point when it equals `expected`.
    bool skip(char32_t expected) noexcept {
        if (peek() != expected) {
            return false;
        }
        next();
        return true;
    }

    std::size_t offset() const noexcept { return offset_; }
    std::string_view consumed() const noexcept { return text_.substr(0, offset_); }
    std::string_view rest() const noexcept { return text_.substr(offset_); }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
};

}  // namespace vantiro::text
