#pragma once
// Writing one observation as an 80-column line.

#include <string>

#include "model/document.hpp"

namespace vantiro {

// True when the observation was read from an 80-column line and still has its time and both
// coordinates, so that the line can be written back as it was.
bool _can_reuse_raw_obs80(const Observation& observation);

// The observation's 80-column line: its own line when it can be reused, else one built from
// its fields. Throws ConversionError when the identifier cannot be packed or the time read.
std::string format_obs80_observation(const Observation& observation, bool include_provisional_with_number = true);

// The same line(s), appended to `out` without a final line break; the lines of a pair are
// separated by a line feed. Returns the number of lines.
std::size_t append_obs80_observation(std::string& out, const Observation& observation,
                              bool include_provisional_with_number = true);

}  // namespace vantiro
