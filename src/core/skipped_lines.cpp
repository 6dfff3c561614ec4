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
            known->count += line.count;
        } else {
            kinds.push_back(SkippedKind{std::string(kind), line.count, line});
        }
    }
    return kinds;
}

std::string describe_skipped_kind(const SkippedKind& kind) {
    std::string text = std::to_string(kind.count) + (kind.count == 1 ? " line: " : " lines: ") + kind.reason;
    text += " (first: ";
    if (kind.first.line_number > 0) text += "line " + std::to_string(kind.first.line_number);
    // Without its line's text, the first says what its reason details (the fields left out).
    std::string_view shown = kind.first.text;
    if (shown.empty()) {
        const std::string_view reason = kind.first.reason;
        shown = kind.first.line_number == 0 ? reason : reason.substr(kind_of(reason).size());
        if (shown.starts_with(": ")) shown.remove_prefix(2);
    }
    if (kind.first.line_number > 0 && !shown.empty()) text += ": ";
    text += shown;
    text += ")";
    return text;
}

SkippedLines changed_by_decoding(const text::FileDecoding& decoding) {
    if (decoding.is_utf8()) return {};
    return {{decoding.invalid_utf8_line, decoding.description(), {}}};
}

}  // namespace vantiro
