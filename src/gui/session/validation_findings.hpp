#pragma once
// The findings of a validation as rows of the list below the panes: each with the input line it
// is about, where that is known.

#include <string>
#include <vector>

#include "core/examined_input.hpp"
#include "core/skipped_lines.hpp"

namespace vantiro::gui {

// `findings` (what vantiro::validate gave for `input`) with their line numbers and lines: an
// observation's finding names the line the observation starts on, a reader's warning the line it
// skipped. Findings about no line (an input without observations) get line number 0. Reads the
// input once more when there is a finding.
SkippedLines locate_findings(const ExaminedInput& input, const std::vector<std::string>& findings);

}  // namespace vantiro::gui
