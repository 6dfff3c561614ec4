/*
 * Paints the logo on a fixed 74 by 50 pixel widget: a filled background, a green and a blue
 * three-quarter ring overlapping side by side, an arrow from inside the left ring into the right
 * one, and a bold label below. Colours, pen widths and coordinates are all fixed pixel values.
 */
#include "gui/logo_canvas.hpp"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace vantiro::gui {

namespace {

const QColor BACKGROUND("#172033");
const QColor GREEN_RING("#6ee7b7");
const QColor BLUE_RING("#60a5fa");
const QColor FOREGROUND("#f8fafc");
constexpr int RING_WIDTH = 4;
constexpr int ARROW_WIDTH = 4;

// Qt angles are sixteenths of a degree, counter-clockwise from three o'clock.
constexpr int sixteenths(int degrees) { return degrees * 16; }

void draw_ring(QPainter& painter, const QRectF& box, int start, int extent, const QColor& colour) {
    // A flat cap ends each arc exactly at its start and end angles.
    painter.setPen(QPen(colour, RING_WIDTH, Qt::SolidLine, Qt::FlatCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(box, sixteenths(start), sixteenths(extent));
}

// A shaft ending in a triangular head whose point is `tip`; the head is 10 long and reaches
// 3 beyond the shaft on each side.
void draw_arrow(QPainter& painter, QPointF tail, QPointF tip) {
    constexpr double head_length = 10.0;
    constexpr double head_neck = 8.0;
    // Comes to 5, so the head is 10 across over a shaft 4 wide.
    constexpr double head_half_width = ARROW_WIDTH / 2.0 + 3.0;
    painter.setPen(QPen(FOREGROUND, ARROW_WIDTH, Qt::SolidLine, Qt::FlatCap));
    // The shaft stops at the neck, 8 before the tip, where the head's notch meets it.
    painter.drawLine(tail, QPointF(tip.x() - head_neck, tip.y()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(FOREGROUND);
    painter.drawPolygon(QPolygonF({
        tip,
        QPointF(tip.x() - head_length, tip.y() - head_half_width),
        QPointF(tip.x() - head_neck, tip.y()),
        QPointF(tip.x() - head_length, tip.y() + head_half_width),
    }));
}

}  // namespace

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName("logo_canvas");
    setFixedSize(WIDTH, HEIGHT);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor("#f0f0f0"));
    setPalette(palette);
}

void LogoCanvas::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, WIDTH, HEIGHT), BACKGROUND);

    // Bounding boxes (8, 9)-(49, 41) and (25, 9)-(66, 41).
    draw_ring(painter, QRectF(8, 9, 41, 32), 90, 270, GREEN_RING);
    // The green arc runs counter-clockwise from twelve o'clock round to three, open at its upper
    // right; this one runs from six round to nine, open at its lower left.
    draw_ring(painter, QRectF(25, 9, 41, 32), -90, 270, BLUE_RING);
    // Along y 25, the rings' vertical centre, from inside the green ring to inside the blue one.
    draw_arrow(painter, QPointF(22, 25), QPointF(52, 25));

    QFont font("Segoe UI");
    font.setPointSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(FOREGROUND);
    const QRectF label_box(37 - 30, 43 - 10, 60, 20);  // centred on (37, 43)
    painter.drawText(label_box, Qt::AlignCenter, QStringLiteral("A80"));
}

}  // namespace vantiro::gui
