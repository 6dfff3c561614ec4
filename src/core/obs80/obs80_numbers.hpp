#pragma once
// Reading the numbers of the date, right ascension and declination fields. Digits are decimal
// digits of any script, as \d matches them in Unicode mode; white space around the number is
// allowed. Nothing is allocated for ASCII input.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantiro::obs80 {

// A whole number: an optional sign and one or more digits ("+10", "-05", "007").
// Anything else, or a value beyond 64 bits, gives nullopt.
std::optional<std::int64_t> read_whole_number(std::string_view text) noexcept;

// A decimal number: an optional sign, then digits with an optional fraction ("36", "36.",
// "36.25", ".25"). Exponents, infinities and not-a-number give nullopt, as does anything else.
std::optional<double> read_decimal_number(std::string_view text);

// A decimal number kept exactly, for the day field: the whole part and the fraction's digits.
struct ExactDecimal {
    bool negative = false;
    std::int64_t whole = 0;  // saturates at 10^18: no caller accepts such values
    // The fraction's digits as ASCII, at most `kept_digits` of them; `more_nonzero` tells
    // whether a dropped digit was not zero.
    static constexpr std::size_t kept_digits = 15;
    char fraction[kept_digits] = {};
    std::size_t fraction_length = 0;
    bool more_nonzero = false;
};

// Reads a text of the decimal-number form above without rounding it.
std::optional<ExactDecimal> read_exact_decimal(std::string_view text) noexcept;

}  // namespace vantiro::obs80
