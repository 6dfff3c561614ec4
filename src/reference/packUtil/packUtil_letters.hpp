#pragma once
// The packing alphabet of the 80-column format and the base-62 numbers written with it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ades {

// The 62 packing characters; a character's value is its position ("A" is 10, "a" is 36).
inline constexpr std::string_view packLetters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace detail {
constexpr std::array<std::int8_t, 128> makeUnpackLetters() {
    std::array<std::int8_t, 128> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < packLetters.size(); ++i) {
        values[static_cast<unsigned char>(packLetters[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}
}  // namespace detail

// Value of each ASCII character in the packing alphabet, -1 for characters outside it.
inline constexpr std::array<std::int8_t, 128> unpackLetters = detail::makeUnpackLetters();

// Value 0-61 of a packing character, or -1 for any other character.
constexpr int packLetterValue(char32_t c) noexcept {
    return c < unpackLetters.size() ? unpackLetters[c] : -1;
}

// Order letters of provisional designations: A to Z without I ("L" has the value 10).
inline constexpr std::string_view orderLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

constexpr int orderLetterValue(char32_t c) noexcept {
    const auto position = c < 0x80 ? orderLetters.find(static_cast<char>(c)) : std::string_view::npos;
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

// 62^4: four base-62 digits hold the values 0 to radix62Limit - 1.
inline constexpr std::int64_t radix62Limit = 62LL * 62 * 62 * 62;

// The four lowest base-62 digits of n, most significant first (a larger n loses its high part).
std::string radix62Digits(std::int64_t n);

// "~" followed by the four lowest base-62 digits of n.
std::string radix62_4(std::int64_t n);

// Value of four base-62 digits, or -1 when the text is not exactly four packing characters.
std::int64_t base62Value(std::string_view fourDigits) noexcept;

// Reads the base-62 digits at positions 2 to 5 of a five-character text; the first character
// is ignored, whatever it is. Fails when those four are not packing characters.
std::int64_t unRadix62_4(std::string_view s);

}  // namespace ades
