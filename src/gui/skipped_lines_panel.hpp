#pragma once
// The list below the panes: the input lines the last conversion skipped or changed, or the
// findings of the last validation, each with its line number, the reason and the line itself.
// Hidden while the list is empty; activating a row (double click, Enter) names its line.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <QTreeWidget>

#include "gui/session/ports.hpp"
#include "i18n/strings.hpp"

namespace vantiro::gui {

class SkippedLinesPanel final : public QTreeWidget {
public:
    // At most this many lines are listed; a last row says how many more there are.
    static constexpr std::size_t kMaxListed = 10000;

    explicit SkippedLinesPanel(QWidget* parent = nullptr);

    void show_list(const ListedLines& list, const i18n::StringSet& strings, std::string_view language);
    void clear_lines();
    // Re-labels the column heads and the "more" row in the language of `strings`.
    void refresh_texts(const i18n::StringSet& strings, std::string_view language);
    // Called with the line number (from 1) of a row the user activates.
    void set_on_line_chosen(std::function<void(std::size_t)> on_line_chosen) {
        on_line_chosen_ = std::move(on_line_chosen);
    }

private:
    ListedLines::Kind kind_ = ListedLines::Kind::Skipped;
    std::size_t not_listed_ = 0;
    std::function<void(std::size_t)> on_line_chosen_;
};

}  // namespace vantiro::gui
