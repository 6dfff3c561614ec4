#pragma once
// The designation layouts as regular expressions, under the toolkit's names.

#include "obs80/designation_patterns.hpp"

namespace ades {

using namespace vantiro::obs80::designation_patterns;

}  // namespace ades
