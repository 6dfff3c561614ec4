#pragma once
// The packing alphabet of the 80-column format and the base-62 numbers written with it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// The 62 packing characters; a character's value is its position ("A" is 10, "a" is 36).
inline constexpr std::string_view pack_letters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

namespace detail {
constexpr std::array<std::int8_t, 128> make_letter_values() {
    std::array<std::int8_t, 128> values{};
    values.fill(-1);
    for (std::size_t i = 0; i < pack_letters.size(); ++i) {
        values[static_cast<unsigned char>(pack_letters[i])] = static_cast<std::int8_t>(i);
    }
    return values;
}
}  // namespace detail

// Value of each ASCII character in the packing alphabet, -1 for characters outside it.
inline constexpr std::array<std::int8_t, 128> pack_letter_values = detail::make_letter_values();

// Value 0-61 of a packing character, or -1 for any other character.
constexpr int pack_letter_value(char32_t c) noexcept { return c < pack_letter_values.size() ? pack_letter_values[c] : -1; }

// The packing character of a value 0-61.
constexpr char pack_letter(std::int64_t value) noexcept { return pack_letters[static_cast<std::size_t>(value)]; }

// Order letters of provisional designations: A to Z without I ("L" has the value 10).
inline constexpr std::string_view order_letters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";

constexpr int order_letter_value(char32_t c) noexcept {
    const auto position = c < 0x80 ? order_letters.find(static_cast<char>(c)) : std::string_view::npos;
    return position == std::string_view::npos ? -1 : static_cast<int>(position);
}

// 62^4: four base-62 digits hold the values 0 to radix62_limit - 1.
inline constexpr std::int64_t radix62_limit = 62LL * 62 * 62 * 62;

// The four lowest base-62 digits of n, most significant first (a larger n loses its high part).
std::string radix62_digits(std::int64_t n);

// Value of four base-62 digits, or -1 when the text is not exactly four packing characters.
std::int64_t base62_value(std::string_view four_digits) noexcept;

// Value of the four base-62 digits after the first character of `text`, whatever that is ("~"
// or "#" in packed fields); -1 when they are not four packing characters.
std::int64_t base62_value_after_first(std::string_view text) noexcept;

}  // namespace vantiro::obs80
