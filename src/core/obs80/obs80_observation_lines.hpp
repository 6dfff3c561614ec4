#pragma once
// The 80-column lines of an observation that carries more than the compact line holds (a
// program code, a publication reference, original precisions, a position of the observer, an
// offset, a radar measurement), printed by the 80-column layer's line printer, so that both
// engines write every column the same way.

#include <cstddef>
#include <string>

#include "model/document.hpp"

namespace vantiro {

// Whether the observation needs those lines: the compact line writer would leave something out.
bool needs_full_obs80_lines(const Observation& observation) noexcept;

// Appends the observation's line(s), lines separated by a line feed and without a final one.
// Returns the number of lines (two for a radar observation or one with the observer's
// position), or 0, appending nothing, when the printer cannot write the observation.
std::size_t append_full_obs80_lines(std::string& out, const Observation& observation,
                                    bool include_provisional_with_number);

// Why the printer refuses an observation that needs those lines (its message), or empty when it
// prints them; `scratch` holds the trial lines. A designation the printer cannot pack is no
// refusal: the compact line's identifier rules write it.
std::string full_obs80_lines_refusal(const Observation& observation, std::string& scratch);

// Whether an 80-column identifier written for the observation's artSat reads back: the writer
// gives an artificial satellite's name in columns 1-12 when it has no designation to pack, and
// in every full line; the pair of an observer that moves needs a name that unpacks.
bool art_sat_fits_obs80(const Observation& observation);

// The optical observation's reference where columns 73-77 hold it so that it reads back, else
// empty: an 80-column line holds MPC and MPS references packed, and others by their last five
// characters.
std::string_view obs80_reference(const Observation& observation);

// The radar observation's note where column 14 holds it so that it reads back (one of the
// note codes), else empty.
std::string_view obs80_radar_note(const Observation& observation);

}  // namespace vantiro
