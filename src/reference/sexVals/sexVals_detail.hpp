#pragma once
// Helpers shared by the sexVals sources; not part of the module's interface.

#include <string>
#include <string_view>

#include "obs80/sexagesimal.hpp"

namespace ades::detail {

// 10^-k as the double nearest to it (k >= 0).
inline double negativePowerOfTen(int k) { return vantiro::obs80::negative_power_of_ten(k); }

// A number read from a text that must be one ("could not convert" otherwise).
double requireNumber(std::string_view text);

// Fixed-point text of value + 100 without its first character: two digits before the point.
std::string twoDigitFixed(double value, int decimals);

// Shortest text of a precision: plain form from 1e-4 up, exponent form below ("1e-05").
std::string precisionText(double value);

}  // namespace ades::detail
