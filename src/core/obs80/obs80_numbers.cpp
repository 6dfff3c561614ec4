/*
 * Three readers share scan_decimal, which walks trimmed text code point by code point. It accepts
 * one leading sign, decimal digits of any script and, where allowed, one point, and hands each
 * digit to a callback. read_whole_number builds an int64_t and rejects overflow.
 * read_decimal_number gives ASCII text straight to std::from_chars, but first rebuilds non-ASCII
 * digits as ASCII. read_exact_decimal keeps the whole part, saturated, and up to 15 fraction
 * digits as characters, so nothing is rounded.
 */
#include "core/obs80/obs80_numbers.hpp"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "text/code_point_cursor.hpp"
#include "text/digits.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

// Equals 10^18.
constexpr std::int64_t kSaturated = 1'000'000'000'000'000'000;

// Walks `text` (already trimmed) as [+-]?(\d+\.?\d*|\.\d+), or [+-]?\d+ without a fraction,
// calling on_digit(value, in_fraction) for every digit. False when the text has another form.
template <typename OnDigit>
bool scan_decimal(std::string_view text, bool allow_fraction, bool& negative, OnDigit on_digit) {
    text::CodePointCursor cursor(text);
    // Only one sign is taken, so "+-5" fails when the second sign is read as a non-digit.
    negative = cursor.peek() == U'-';
    if (negative || cursor.peek() == U'+') {
        cursor.next();
    }
    bool seen_digit = false;
    bool in_fraction = false;
    while (!cursor.at_end()) {
        const char32_t c = cursor.next();
        const int digit = text::decimal_digit_value(c);
        if (digit >= 0) {
            seen_digit = true;
            on_digit(digit, in_fraction);
        } else if (c == U'.' && allow_fraction && !in_fraction) {
            in_fraction = true;
        } else {
            return false;
        }
    }
    return seen_digit;
}

}  // namespace

std::optional<std::int64_t> read_whole_number(std::string_view text) noexcept {
    std::int64_t value = 0;
    bool overflow = false;
    bool negative = false;
    const bool ok = scan_decimal(text::trim(text), false, negative, [&](int digit, bool) {
        // This keeps value * 10 + digit within the int64_t maximum. The magnitude is built as a
        // positive number, so "-9223372036854775808" overflows and gives nullopt.
        if (value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) {
            overflow = true;
        } else {
            value = value * 10 + digit;
        }
    });
    if (!ok || overflow) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<double> read_decimal_number(std::string_view text) {
    const std::string_view number = text::trim(text);
    bool negative = false;
    std::string ascii;  // filled only for digits outside ASCII
    const bool is_ascii = text::is_ascii(number);
    const bool ok = scan_decimal(number, true, negative, [&](int digit, bool in_fraction) {
        if (is_ascii) {
            return;
        }
        // The point is added just before the first fraction digit, so a non-ASCII "12." is rebuilt
        // as "12".
        if (in_fraction && ascii.find('.') == std::string::npos) {
            ascii += '.';
        }
        ascii += static_cast<char>('0' + digit);
    });
    if (!ok) {
        return std::nullopt;
    }
    std::string_view digits = number;
    if (is_ascii) {
        // std::from_chars takes no leading '+', so the sign is removed here and applied again at
        // the end; `ok` guarantees the text is not empty.
        if (digits.front() == '+' || digits.front() == '-') {
            digits.remove_prefix(1);
        }
    } else {
        digits = ascii;
    }
    double value = 0;
    const char* const end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != end) {
        return std::nullopt;
    }
    // "-0" gives negative zero.
    return negative ? -value : value;
}

std::optional<ExactDecimal> read_exact_decimal(std::string_view text) noexcept {
    ExactDecimal number;
    const bool ok = scan_decimal(text::trim(text), true, number.negative, [&](int digit, bool in_fraction) {
        if (!in_fraction) {
            // A whole part of up to 18 digits is exact. Once it reaches 10^17, the next digit sets
            // it to 10^18, where it stays.
            number.whole = number.whole >= kSaturated / 10 ? kSaturated : number.whole * 10 + digit;
        } else if (number.fraction_length < ExactDecimal::kept_digits) {
            // Digits from the 16th on are dropped: "0.1234567890123450" keeps 15 digits and leaves
            // `more_nonzero` false, while a nonzero 16th digit sets it.
            number.fraction[number.fraction_length++] = static_cast<char>('0' + digit);
        } else if (digit != 0) {
            number.more_nonzero = true;
        }
    });
    if (!ok) {
        return std::nullopt;
    }
    return number;
}

}  // namespace vantiro::obs80
