#pragma once
// White space as Vantiro understands it: U+0009..U+000D, U+001C..U+001F, U+0020, U+0085,
// U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. U+FEFF is not white
// space.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantiro::text {

bool is_space(char32_t cp) noexcept;

// Whether a byte is an ASCII white-space character (U+0009..U+000D, U+001C..U+0020).
constexpr bool is_ascii_space(unsigned char byte) noexcept {
    return (byte >= 0x09 && byte <= 0x0D) || (byte >= 0x1C && byte <= 0x20);
}

std::string_view trim_left(std::string_view s) noexcept;
std::string_view trim_right(std::string_view s) noexcept;

// Trims both ends. Inline for the usual case, a text with ASCII ends: only an end that is not
// ASCII after its ASCII white space is gone goes on through code-point decoding.
inline std::string_view trim(std::string_view s) noexcept {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && is_ascii_space(static_cast<unsigned char>(s[begin]))) ++begin;
    while (end > begin && is_ascii_space(static_cast<unsigned char>(s[end - 1]))) --end;
    s = s.substr(begin, end - begin);
    constexpr unsigned char kFirstNonAscii = 0x80;
    if (!s.empty() && (static_cast<unsigned char>(s.front()) >= kFirstNonAscii ||
                       static_cast<unsigned char>(s.back()) >= kFirstNonAscii)) {
        return trim_right(trim_left(s));
    }
    return s;
}

// Splits at runs of white space and drops empty pieces.
std::vector<std::string_view> split_whitespace(std::string_view s);

// Splits at the first run of white space: {first word, rest after that run}. Leading white
// space is skipped; both parts are empty for a blank text.
std::pair<std::string_view, std::string_view> split_first_word(std::string_view s) noexcept;

}  // namespace vantiro::text
