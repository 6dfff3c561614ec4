#include "core/ades_xml/markup_left_out.hpp"

#include <algorithm>
#include <utility>

namespace vantiro {

void MarkupLeftOut::add(const std::string& reason, std::size_t line, std::string example) {
    // Few kinds occur in one text: a search is enough.
    const auto known = std::ranges::find(entries_, reason, &SkippedLine::reason);
    if (known != entries_.end()) {
        ++known->count;
        return;
    }
    entries_.push_back(SkippedLine{line, reason, std::move(example)});
}

SkippedLines MarkupLeftOut::take() { return std::exchange(entries_, {}); }

}  // namespace vantiro
