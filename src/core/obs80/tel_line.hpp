#pragma once
// The telescope of an 80-column TEL line as ADES telescope sub-fields.

#include <optional>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

// The sub-fields of a TEL line in the MPC's form "APERTURE-m f/RATIO DESIGN + DETECTOR" (the
// f-ratio optional), e.g. "0.35-m f/11 Schmidt-Cassegrain + CCD"; nothing for a line of another
// form, or one the sub-fields would not compose back to exactly.
std::optional<TextMap> telescope_fields_of(std::string_view tel);

// Fills the header's telescope sub-fields from its TEL line. In the submission form, which requires
// a design, an aperture and a detector, a line of another form gives the telescope's name with the
// placeholders "Unknown" and 9999 for them, as the reference converter's submission mode writes;
// with `changed`, that is reported there.
void complete_obs80_telescope(Header& header, bool submission, SkippedLines* changed);

}  // namespace vantiro
