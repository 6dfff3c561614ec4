#include "core/skipped_lines.hpp"

#include <algorithm>
#include <string_view>

namespace vantiro {
namespace {

std::string_view kind_of(std::string_view reason) {
    const std::size_t details = reason.find(": ");
    return details == std::string_view::npos ? reason : reason.substr(0, details);
}

}  // namespace

std::vector<SkippedKind> summarize_skipped_lines(const SkippedLines& skipped) {
    std::vector<SkippedKind> kinds;
    for (const SkippedLine& line : skipped) {
        const std::string_view kind = kind_of(line.reason);
        const auto known = std::find_if(kinds.begin(), kinds.end(),
                                        [&](const SkippedKind& candidate) { return candidate.reason == kind; });
        if (known != kinds.end()) {
            ++known->count;
        } else {
            kinds.push_back(SkippedKind{std::string(kind), 1, line});
        }
    }
    return kinds;
}

std::string describe_skipped_kind(const SkippedKind& kind) {
    std::string text = std::to_string(kind.count) + (kind.count == 1 ? " line: " : " lines: ") + kind.reason;
    text += " (first: ";
    if (kind.first.line_number > 0) text += "line " + std::to_string(kind.first.line_number);
    if (kind.first.line_number > 0 && !kind.first.text.empty()) text += ": ";
    text += kind.first.text.empty() && kind.first.line_number == 0 ? kind.first.reason : kind.first.text;
    text += ")";
    return text;
}

}  // namespace vantiro
