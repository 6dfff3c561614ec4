/*
 * Wraps memmem and turns its pointer into an offset from the start of text. A from past the end
 * gives npos, and an empty run is found at from, even when from equals the size.
 */
#include "text/find_bytes.hpp"

#include <string.h>  // memmem

namespace vantiro::text {

std::size_t find_bytes(std::string_view text, std::string_view bytes, std::size_t from) noexcept {
    if (from > text.size()) return std::string_view::npos;
    if (bytes.empty()) return from;
    const void* const found = ::memmem(text.data() + from, text.size() - from, bytes.data(), bytes.size());
    if (found == nullptr) return std::string_view::npos;
    return static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

}  // namespace vantiro::text
