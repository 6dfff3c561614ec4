#pragma once
// The conversion route for the engine "iau": the reference toolkit does the work.

#include <ostream>
#include <string>

#include "bridge/iau_route.hpp"
#include "bridge/iau_toolkit.hpp"
#include "core/examined_input.hpp"

namespace vantiro::gui {

// The converted text of `input` (see vantiro::iau_convert), with the toolkit found as `toolkit`
// says. What the toolkit reports while converting (the OBS80 lines it left out, for example)
// fills `request.skipped` and then goes to `report`. Throws std::runtime_error "IAU backend
// unavailable: <reason>" when the reference toolkit cannot be used.
std::string iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauToolkit& toolkit,
                        std::ostream& report);

}  // namespace vantiro::gui
