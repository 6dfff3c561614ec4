#pragma once
// Reading one optical observation line.

#include <string_view>

#include "core/obs80/obs80_line.hpp"
#include "model/document.hpp"

namespace vantiro {

// Reads a padded 80-column line as an optical observation. Throws ConversionError "missing
// date fields", "invalid RA field '...'", "invalid Dec field '...'" or a message naming the
// number or date that could not be read.
Observation _parse_obs80_optical(std::string_view padded_line);

// The same for a line already split into columns, filling a default observation in place; the
// line's text becomes raw_obs80. When it throws, `line` is left as it was.
void read_obs80_optical(Obs80Line& line, Observation& observation);

}  // namespace vantiro
