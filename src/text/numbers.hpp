#pragma once
// Locale-independent number formatting and parsing.

#include <array>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro::text {

// Fixed-point with exactly `decimals` decimals (a negative count counts as 0), correctly
// rounded from the double's exact binary value, ties to even, as printf "%.*f" would give in
// the C locale: format_fixed(2.675, 2) == "2.67" (2.675 is stored as 2.67499999...),
// format_fixed(0.125, 2) == "0.12", format_fixed(-0.0, 1) == "-0.0". Infinities and NaN give
// "inf", "-inf" and "nan".
std::string format_fixed(double value, int decimals);
void append_fixed(std::string& out, double value, int decimals);

// The text of format_fixed without the trailing zeros of its decimals, nor a point left without
// any ("12.50000000" -> "12.5", "3.00" -> "3", "-0.0" -> "-0"), held in the object itself: for
// numbers written by the million, without an allocation each.
class TrimmedFixed {
public:
    static constexpr int kMaxDecimals = 20;

    // `decimals` as for format_fixed, at most kMaxDecimals (more count as kMaxDecimals).
    TrimmedFixed(double value, int decimals) noexcept;
    TrimmedFixed(const TrimmedFixed&) = delete;
    TrimmedFixed& operator=(const TrimmedFixed&) = delete;

    std::string_view view() const noexcept { return {text_.data(), size_}; }

private:
    // A sign, the 309 integer digits of the largest double, the point and the decimals.
    std::array<char, 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + kMaxDecimals> text_;
    std::size_t size_ = 0;
};

// Shortest decimal text that reads back as the same double, in plain or exponent form,
// whichever is shorter (std::to_chars without a precision): 0.1 -> "0.1", 100.0 -> "100",
// 1e-07 -> "1e-07", 1e22 -> "1e+22".
std::string format_shortest(double value);

// Reads a whole text as a decimal floating-point number: surrounding white space allowed,
// optional sign, digits with optional fraction and exponent, or the words inf/infinity/nan in
// any letter case. Anything else (including an empty text, "1e", "0x10", "1_0") gives nullopt.
// A number too large for a double gives an infinity, one too small a zero, both signed.
std::optional<double> parse_double(std::string_view s);

// Reads a whole text as a decimal integer (optional sign, surrounding white space allowed).
// Texts outside the range of long long give nullopt.
std::optional<long long> parse_int(std::string_view s);

// Rounds to n decimals (n >= 0): the double nearest to the decimal text that format_fixed
// gives. Infinities and NaN come back unchanged.
double round_to_decimals(double value, int decimals);

}  // namespace vantiro::text
