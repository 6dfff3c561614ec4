#pragma once
// The packing alphabet of the 80-column format and the base-62 numbers written with it, under
// the toolkit's names.

#include <cstdint>
#include <string>
#include <string_view>

#include "obs80/packing_alphabet.hpp"

namespace ades {

// The 62 packing characters; a character's value is its position ("A" is 10, "a" is 36).
inline constexpr std::string_view packLetters = vantiro::obs80::pack_letters;

// Value of each ASCII character in the packing alphabet, -1 for characters outside it.
inline constexpr const auto& unpackLetters = vantiro::obs80::pack_letter_values;

constexpr int packLetterValue(char32_t c) noexcept { return vantiro::obs80::pack_letter_value(c); }

// Order letters of provisional designations: A to Z without I.
inline constexpr std::string_view orderLetters = vantiro::obs80::order_letters;

// "~" followed by the four lowest base-62 digits of n.
std::string radix62_4(std::int64_t n);

// Reads the base-62 digits at positions 2 to 5 of a five-character text; the first character
// is ignored, whatever it is. Fails when those four are not packing characters.
std::int64_t unRadix62_4(std::string_view s);

}  // namespace ades
