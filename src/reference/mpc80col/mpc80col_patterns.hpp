#pragma once
// The line layouts of the 80-column format as regular expressions, under the toolkit's names.

#include "obs80/line_patterns.hpp"

namespace ades {

using namespace vantiro::obs80::line_patterns;

}  // namespace ades
