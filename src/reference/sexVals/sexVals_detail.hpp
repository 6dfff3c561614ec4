#pragma once
// Helpers shared by the sexVals sources; not part of the module's interface.

#include <string>
#include <string_view>

#include "obs80/sexagesimal.hpp"

namespace ades::detail {

// A number read from a text that must be one ("could not convert" otherwise).
double requireNumber(std::string_view text);

// Fixed-point text of value + 100 without its first character: two digits before the point.
std::string twoDigitFixed(double value, int decimals);

}  // namespace ades::detail
