/*
 * Cuts a result too large for a text pane at the last line break inside the byte limit and appends
 * a note from the string set that gives the shown and total line counts, grouped by thousands.
 */
#include "gui/output_preview.hpp"

#include <algorithm>

#include "i18n/placeholders.hpp"
#include "text/progress.hpp"

namespace vantiro::gui {

OutputPreview preview_of(std::string_view text, const i18n::StringSet& strings, std::size_t limit) {
    if (text.size() <= limit) {
        return {std::string(text), false};
    }
    // The lines that fit whole into `limit` bytes.
    const std::size_t last_break = limit == 0 ? std::string_view::npos : text.rfind('\n', limit - 1);
    const std::string_view start =
        text.substr(0, last_break == std::string_view::npos ? 0 : last_break + 1);
    // A trailing line without an LF counts as one more line: "a\nb" gives 2, "a\n" gives 1 and ""
    // gives 0.
    const auto lines = [](std::string_view part) {
        return static_cast<std::size_t>(std::count(part.begin(), part.end(), '\n')) +
               (part.empty() || part.ends_with('\n') ? 0 : 1);
    };
    std::string note = i18n::fill_placeholder(strings["output_preview"], "shown",
                                              text::group_thousands(lines(start)));
    note = i18n::fill_placeholder(note, "count", text::group_thousands(lines(text)));
    std::string shown;
    shown.reserve(start.size() + note.size() + 1);
    shown += start;
    shown += note;
    shown += '\n';
    return {std::move(shown), true};
}

}  // namespace vantiro::gui
