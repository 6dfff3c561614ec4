/*
 * Puts two widgets in a box layout that switches between left-to-right and top-to-bottom on each
 * resize, depending on whether the new width holds both minimum widths. minimumSizeHint reports
 * only the wider group's width, so the window can shrink below the side-by-side width and cause
 * the wrap.
 */
#include "gui/wrapping_row.hpp"

#include <algorithm>

#include <QBoxLayout>
#include <QResizeEvent>

namespace vantiro::gui {

WrappingRow::WrappingRow(QWidget* first, QWidget* second, QWidget* parent)
    : QWidget(parent), first_(first), second_(second), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(first_, 0);
    layout_->addWidget(second_, 1);
}

bool WrappingRow::wrapped() const {
    return layout_->direction() == QBoxLayout::TopToBottom;
}

int WrappingRow::one_row_width() const {
    return first_->minimumSizeHint().width() + second_->minimumSizeHint().width();
}

QSize WrappingRow::minimumSizeHint() const {
    const QSize first = first_->minimumSizeHint();
    const QSize second = second_->minimumSizeHint();
    const QMargins margins = contentsMargins();
    // E.g. minimum widths 200 and 150 with heights 30 and 40 give 200 wide, and 70 tall when
    // wrapped or 40 side by side, plus margins.
    return {std::max(first.width(), second.width()) + margins.left() + margins.right(),
            (wrapped() ? first.height() + second.height() : std::max(first.height(), second.height())) +
                margins.top() + margins.bottom()};
}

void WrappingRow::resizeEvent(QResizeEvent* event) {
    const QBoxLayout::Direction wanted =
        event->size().width() >= one_row_width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (layout_->direction() != wanted) {
        layout_->setDirection(wanted);
    }
    QWidget::resizeEvent(event);
}

}  // namespace vantiro::gui
