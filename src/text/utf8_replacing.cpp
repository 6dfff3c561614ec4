/*
 * Copies valid input as it is; otherwise re-encodes it code point by code point, so each malformed
 * byte becomes U+FFFD.
 */
#include "text/utf8_replacing.hpp"

#include "text/utf8.hpp"

namespace vantiro::text {

std::string decode_utf8_replacing(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        append_utf8(text, next_code_point(bytes, pos));
    }
    return text;
}

}  // namespace vantiro::text
