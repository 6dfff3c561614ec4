#pragma once
// Small building blocks for the hand-written matchers of fixed layouts: each reads from a
// code-point cursor and either consumes what it recognises or reports that it did not match.
// Decimal digits are those of any script, as \d matches them in Unicode mode.

#include <cstdint>
#include <string_view>

#include "text/code_point_cursor.hpp"
#include "text/digits.hpp"

namespace vantiro::obs80::scan {

using text::CodePointCursor;

// Digit runs longer than this keep this value: every caller rejects such numbers anyway.
inline constexpr std::int64_t saturated_value = 1'000'000'000'000'000LL;

struct DigitRun {
    std::int64_t value = 0;  // saturates at saturated_value
    int length = 0;          // digits read
};

inline DigitRun digit_run(CodePointCursor& cursor, int max_length = 1 << 30) noexcept {
    DigitRun run;
    while (run.length < max_length) {
        const int digit = text::decimal_digit_value(cursor.peek());
        if (digit < 0) {
            break;
        }
        cursor.next();
        run.value = run.value >= saturated_value / 10 ? saturated_value : run.value * 10 + digit;
        ++run.length;
    }
    return run;
}

// Reads exactly `count` digits; their value, or -1 (the cursor may have moved then).
inline std::int64_t digits(CodePointCursor& cursor, int count) noexcept {
    const DigitRun run = digit_run(cursor, count);
    return run.length == count ? run.value : -1;
}

inline bool is_ascii_between(char32_t c, char low, char high) noexcept {
    return c >= static_cast<char32_t>(low) && c <= static_cast<char32_t>(high);
}

inline bool is_ascii_upper(char32_t c) noexcept { return is_ascii_between(c, 'A', 'Z'); }
inline bool is_ascii_lower(char32_t c) noexcept { return is_ascii_between(c, 'a', 'z'); }

// Consumes the next character when it is one of the ASCII characters of `set`; returns it, or
// 0 when it is not one of them.
inline char one_of(CodePointCursor& cursor, std::string_view set) noexcept {
    const char32_t c = cursor.peek();
    if (c >= 0x80 || c == 0 || set.find(static_cast<char>(c)) == std::string_view::npos) {
        return 0;
    }
    cursor.next();
    return static_cast<char>(c);
}

// Consumes `expected` when the text continues with it.
inline bool literal(CodePointCursor& cursor, std::string_view expected) noexcept {
    if (!cursor.rest().starts_with(expected)) {
        return false;
    }
    for (std::size_t i = 0; i < expected.size(); ++i) {
        cursor.next();
    }
    return true;
}

// True when nothing but blanks (U+0020) is left.
inline bool only_blanks_left(const CodePointCursor& cursor) noexcept {
    return cursor.rest().find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace vantiro::obs80::scan
