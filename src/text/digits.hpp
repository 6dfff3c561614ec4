#pragma once
// Decimal digits in the Unicode sense: every character of general category Nd ("3", "٣", "３"),
// as a regex \d matches them in Unicode mode.

namespace vantiro::text {

// The value 0-9 of a decimal digit, or -1 for any other character. ASCII takes a fast path.
int decimal_digit_value(char32_t cp) noexcept;

inline bool is_decimal_digit(char32_t cp) noexcept { return decimal_digit_value(cp) >= 0; }

}  // namespace vantiro::text
