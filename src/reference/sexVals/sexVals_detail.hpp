#pragma once
// Helpers shared by the sexVals sources; not part of the module's interface.

#include <string>
#include <string_view>

namespace ades::detail {

// 10^-k as the double nearest to it (k >= 0).
double negativePowerOfTen(int k);

// The value of a decimal text whose digits may be of any script ("56.789", "٥٦.٧"); digits and
// at most one point only.
double decimalTextValue(std::string_view text);

// A number read from a text that must be one ("could not convert" otherwise).
double requireNumber(std::string_view text);

// Fixed-point text of value + 100 without its first character: two digits before the point.
std::string twoDigitFixed(double value, int decimals);

// Shortest text of a precision: plain form from 1e-4 up, exponent form below ("1e-05").
std::string precisionText(double value);

}  // namespace ades::detail
