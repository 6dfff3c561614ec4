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

std::string_view trim(std::string_view s) noexcept;
std::string_view trim_left(std::string_view s) noexcept;
std::string_view trim_right(std::string_view s) noexcept;

// Splits at runs of white space and drops empty pieces.
std::vector<std::string_view> split_whitespace(std::string_view s);

// Splits at the first run of white space: {first word, rest after that run}. Leading white
// space is skipped; both parts are empty for a blank text.
std::pair<std::string_view, std::string_view> split_first_word(std::string_view s) noexcept;

}  // namespace vantiro::text
