/*
 * Draws an 80-column ruler over a pane's text, aligned with where the pane places column 1. It
 * uses the editor's font, and repaints when the editor or the view scrolls sideways, so the ticks
 * follow the text.
 */
#include "gui/column_ruler.hpp"

#include <cmath>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollBar>

#include "gui/pane.hpp"

namespace vantiro::gui {
namespace {

constexpr int COLUMNS = 80;

}  // namespace

ColumnRuler::ColumnRuler(Pane& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setFont(pane.editor().font());
    for (const QAbstractScrollArea* shown :
         {static_cast<QAbstractScrollArea*>(&pane.editor()), static_cast<QAbstractScrollArea*>(&pane.view())}) {
        connect(shown->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
    }
}

QSize ColumnRuler::sizeHint() const {
    // A width of 0 leaves the width to the layout. The 6 pixels beyond one line of text hold the
    // ticks below the numbers, which sit 6 pixels above the bottom.
    return {0, QFontMetrics(font()).height() + 6};
}

void ColumnRuler::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(pane_.shown().font());
    const qreal advance = pane_.column_width();
    // Where column 1 starts in the pane's text, in this widget's coordinates.
    const int origin =
        mapFromGlobal(pane_.shown().viewport()->mapToGlobal(QPoint(0, 0))).x() + pane_.column_one_x();
    const int bottom = height() - 1;
    for (int column = 1; column <= COLUMNS; ++column) {
        // Each tick is at the middle of its column: with an advance of 8 pixels, column 10 lies 76
        // pixels right of the origin.
        const int middle = origin + static_cast<int>(std::lround((column - 0.5) * advance));
        // Every fifth column gets a 5-pixel tick and the rest 2 pixels; every tenth also gets its
        // number, centred on the tick.
        const int tick = column % 5 == 0 ? 5 : 2;
        painter.drawLine(middle, bottom, middle, bottom - tick);
        if (column % 10 == 0) {
            const QString number = QString::number(column);
            painter.drawText(middle - metrics.horizontalAdvance(number) / 2,
                             bottom - 6 - metrics.descent(), number);
        }
    }
}

}  // namespace vantiro::gui
