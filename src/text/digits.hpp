#pragma once
// Decimal digits in the Unicode sense: every character of general category Nd ("3", "٣", "３"),
// as a regex \d matches them in Unicode mode.

namespace vantiro::text {

// The value 0-9 of a decimal digit of a script other than ASCII, or -1.
int non_ascii_digit_value(char32_t cp) noexcept;

// The value 0-9 of a decimal digit, or -1 for any other character. ASCII takes a fast path.
inline int decimal_digit_value(char32_t cp) noexcept {
    if (cp < 0x80) {
        return cp >= U'0' && cp <= U'9' ? static_cast<int>(cp - U'0') : -1;
    }
    return non_ascii_digit_value(cp);
}

inline bool is_decimal_digit(char32_t cp) noexcept { return decimal_digit_value(cp) >= 0; }

}  // namespace vantiro::text
