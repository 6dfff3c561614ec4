#pragma once
// Reading one optical observation line.

#include <string_view>

#include "core/obs80/obs80_line.hpp"
#include "model/document.hpp"
#include "obs80/line_decoder.hpp"

namespace vantiro {

// Reads a padded 80-column line as an optical observation. Throws ConversionError "missing
// date fields", "invalid RA field '...'", "invalid Dec field '...'" or a message naming the
// number or date that could not be read.
Observation _parse_obs80_optical(std::string_view padded_line);

// The same for a line already split into columns, filling a default observation in place; the
// line's text becomes raw_obs80.
void read_obs80_optical(const Obs80Line& line, Observation& observation);

// The same values from the 80-column layer's decoding of the line. A line the layer decodes
// has its date, right ascension and declination as they are written back, which the column
// rules read the same way.
void read_decoded_optical(const obs80::DecodedLine& decoded, const Obs80Line& line, Observation& observation);

}  // namespace vantiro
