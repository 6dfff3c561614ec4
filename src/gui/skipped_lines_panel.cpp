/*
 * Fills a tree widget with up to kMaxListed rows of line number, reason and text from a
 * ListedLines, plus a last row that counts the rest. show_list first clears and hides the panel.
 * It records the list's kind so refresh_texts can pick the heading of the reason column, and it
 * shows the panel only when rows were added. refresh_texts relabels the heads and the count row
 * when the language changes. Activating a row reads the line number stored in its user data and
 * passes it to the registered callback.
 */
#include "gui/skipped_lines_panel.hpp"

#include <algorithm>
#include <string>

#include <QFontDatabase>
#include <QHeaderView>
#include <QList>

#include "gui/qt_text.hpp"
#include "i18n/numbers.hpp"
#include "i18n/placeholders.hpp"

namespace vantiro::gui {
namespace {

// Column indices used both for setColumnCount and for each row's setText; COLUMN_COUNT is 3.
enum Column { LINE, REASON, TEXT, COLUMN_COUNT };

QString more_text(const i18n::StringSet& strings, std::string_view language, std::size_t count) {
    return to_qstring(
        i18n::fill_placeholder(strings["skipped_more"], "count", i18n::format_count(count, language)));
}

}  // namespace

SkippedLinesPanel::SkippedLinesPanel(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("skipped_lines");
    setColumnCount(COLUMN_COUNT);
    setRootIsDecorated(false);
    setUniformRowHeights(true);  // keeps a long list quick
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        // The "more" row holds no user data, so it reads as 0 and, like a line numbered 0, is not
        // reported.
        const std::size_t line = item->data(LINE, Qt::UserRole).value<qulonglong>();
        if (line > 0 && on_line_chosen_) {
            on_line_chosen_(line);
        }
    });
    hide();
}

void SkippedLinesPanel::show_list(const ListedLines& list, const i18n::StringSet& strings,
                                  std::string_view language) {
    clear_lines();
    kind_ = list.kind;
    if (list.lines.empty()) {
        return;
    }
    // E.g. 12000 lines give 10000 rows and a not_listed_ of 2000, shown in the count row.
    const std::size_t listed = std::min(list.lines.size(), kMaxListed);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Items are gathered first and added in one addTopLevelItems call rather than one at a time.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(listed + 1));
    for (std::size_t i = 0; i < listed; ++i) {
        const SkippedLine& line = list.lines[i];
        auto* item = new QTreeWidgetItem;
        // A line number of 0 shows as an empty cell.
        item->setText(LINE, line.line_number == 0 ? QString() : QString::number(line.line_number));
        item->setData(LINE, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(line.line_number)));
        item->setTextAlignment(LINE, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(REASON, to_qstring(line.reason));
        item->setText(TEXT, to_qstring(line.text));
        item->setFont(TEXT, fixed);
        items.push_back(item);
    }
    not_listed_ = list.lines.size() - listed;
    if (not_listed_ > 0) {
        auto* more = new QTreeWidgetItem;
        more->setText(REASON, more_text(strings, language, not_listed_));
        items.push_back(more);
    }
    addTopLevelItems(items);
    refresh_texts(strings, language);
    resizeColumnToContents(LINE);
    resizeColumnToContents(REASON);
    show();
}

void SkippedLinesPanel::clear_lines() {
    clear();
    not_listed_ = 0;
    hide();
}

void SkippedLinesPanel::refresh_texts(const i18n::StringSet& strings, std::string_view language) {
    const char* reason = kind_ == ListedLines::Kind::Findings ? "finding" : "skipped_reason";
    setHeaderLabels({to_qstring(strings["skipped_line"]), to_qstring(strings[reason]),
                     to_qstring(strings["skipped_text"])});
    if (not_listed_ > 0 && topLevelItemCount() > 0) {
        topLevelItem(topLevelItemCount() - 1)->setText(REASON, more_text(strings, language, not_listed_));
    }
}

}  // namespace vantiro::gui
