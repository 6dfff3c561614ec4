#pragma once
// The list below the panes of the input lines the last conversion skipped or changed: line
// number, reason and the line itself. Hidden while the list is empty.

#include <QTreeWidget>

#include "core/skipped_lines.hpp"
#include "i18n/strings.hpp"

namespace vantiro::gui {

class SkippedLinesPanel final : public QTreeWidget {
public:
    // At most this many lines are listed; a last row says how many more there are.
    static constexpr std::size_t kMaxListed = 10000;

    explicit SkippedLinesPanel(QWidget* parent = nullptr);

    void show_lines(const SkippedLines& lines, const i18n::StringSet& strings);
    void clear_lines();
    // Re-labels the column heads and the "more" row in the language of `strings`.
    void refresh_texts(const i18n::StringSet& strings);

private:
    std::size_t not_listed_ = 0;
};

}  // namespace vantiro::gui
