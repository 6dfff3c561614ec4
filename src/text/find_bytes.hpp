#pragma once
// Searching a large text for a run of bytes. std::string_view::find looks for the run's first
// byte and compares from each place it occurs, which is slow where that byte is common (the '<'
// or the 'o' of an XML text); the C library's memmem skips through the text far faster.

#include <cstddef>
#include <string_view>

namespace vantiro::text {

// The position of the first occurrence of `bytes` in `text` at or after `from`, or npos. An
// empty `bytes` is found at `from` (when `from` lies within the text).
std::size_t find_bytes(std::string_view text, std::string_view bytes, std::size_t from = 0) noexcept;

}  // namespace vantiro::text
