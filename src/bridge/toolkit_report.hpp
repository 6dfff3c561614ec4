#pragma once
// The input lines the reference 80-column converter left out, read from its report.

#include <string_view>

#include "core/skipped_lines.hpp"

namespace vantiro {

// One entry per "Error in line  N" report (its reason the report's next line) and per
// "skipping line  N because …" report, in report order; `input` gives each entry its line text.
SkippedLines skipped_lines_from_toolkit_report(std::string_view report, std::string_view input);

}  // namespace vantiro
