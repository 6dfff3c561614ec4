#pragma once
// The module packUtil: packed designations, the codes of the 80-column fields and the small
// conversions between fixed-width fields and ADES values.

#include "reference/packUtil/packUtil_codes.hpp"        // IWYU pragma: export
#include "reference/packUtil/packUtil_designation.hpp"  // IWYU pragma: export
#include "reference/packUtil/packUtil_fields.hpp"       // IWYU pragma: export
#include "reference/packUtil/packUtil_letters.hpp"      // IWYU pragma: export
#include "reference/packUtil/packUtil_patterns.hpp"     // IWYU pragma: export
