#include "gui/column_ruler.hpp"

#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

namespace vantiro::gui {
namespace {

constexpr int COLUMNS = 80;

}  // namespace

ColumnRuler::ColumnRuler(QPlainTextEdit& pane, QWidget* parent) : QWidget(parent), pane_(pane) {
    setObjectName("column_ruler");
    setFont(pane.font());
    connect(pane.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

QSize ColumnRuler::sizeHint() const {
    return {0, QFontMetrics(font()).height() + 6};
}

void ColumnRuler::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics metrics(pane_.font());
    const int advance = metrics.horizontalAdvance(QLatin1Char('0'));
    // Where column 1 starts in the pane's text, in this widget's coordinates.
    const int origin = mapFromGlobal(pane_.viewport()->mapToGlobal(QPoint(0, 0))).x() +
                       static_cast<int>(pane_.document()->documentMargin()) -
                       pane_.horizontalScrollBar()->value();
    const int bottom = height() - 1;
    for (int column = 1; column <= COLUMNS; ++column) {
        const int left = origin + (column - 1) * advance;
        const int middle = left + advance / 2;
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
