#pragma once
// The 80-column lines of an observation that carries more than the compact fields (a program
// code, a publication reference, original precisions, a position of the observer, an offset, a
// radar measurement): written with the reference converter's line rules, so that both engines
// write every column the same way.

#include <cstddef>
#include <string>

#include "model/document.hpp"

namespace vantiro {

// Whether the observation needs those rules: the compact line writer would leave something out.
bool needs_reference_obs80_lines(const Observation& observation) noexcept;

// Appends the observation's line(s), lines separated by a line feed and without a final one.
// Returns the number of lines the observation has (two for a radar observation or one with the
// observer's position), or 0, appending nothing, when the rules cannot write the observation.
std::size_t append_reference_obs80_lines(std::string& out, const Observation& observation,
                                  bool include_provisional_with_number);

}  // namespace vantiro
