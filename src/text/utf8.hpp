#pragma once
// UTF-8 helpers. Lengths, positions and slices count code points; ASCII takes a fast path.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro::text {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes the code point at s[pos] (pos < s.size()) and advances pos past it. A malformed
// sequence (bad byte, truncated, overlong, surrogate, above U+10FFFF) yields U+FFFD and
// advances one byte.
char32_t next_code_point(std::string_view s, std::size_t& pos) noexcept;

// Decodes the code point that ends just before s[pos] (pos > 0) and moves pos back to its
// first byte; it sees the same code points as next_code_point, in reverse.
char32_t previous_code_point(std::string_view s, std::size_t& pos) noexcept;

// Appends the UTF-8 form of cp; a surrogate or a value above U+10FFFF appends U+FFFD.
void append_utf8(std::string& out, char32_t cp);
std::string to_utf8(char32_t cp);

bool is_valid_utf8(std::string_view s) noexcept;
// The offset of the first byte that begins no valid UTF-8 sequence; s.size() when there is none.
std::size_t first_invalid_utf8(std::string_view s) noexcept;
bool is_ascii(std::string_view s) noexcept;

// Number of code points, counting each malformed byte as one (as next_code_point does).
std::size_t length(std::string_view s) noexcept;

// Code points [begin, end) with end clamped to the length (like a Python slice with
// non-negative bounds).
std::string_view slice(std::string_view s, std::size_t begin,
                       std::size_t end = std::string_view::npos) noexcept;

// Byte offset of code point number `index` (clamped to s.size()).
std::size_t byte_offset(std::string_view s, std::size_t index) noexcept;

// Pads with blanks on the right (left) to `width` code points; longer texts stay unchanged.
std::string pad_right(std::string_view s, std::size_t width);
std::string pad_left(std::string_view s, std::size_t width);

}  // namespace vantiro::text
