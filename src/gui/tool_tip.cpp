/*
 * Shows a plain-text tip window when the watched widget gets an Enter event and destroys it on
 * Leave, through an event filter that never consumes events. Hiding just resets the unique_ptr.
 * Because widget_ is a QPointer, the destructor skips removing the filter once the widget is gone.
 */
#include "gui/tool_tip.hpp"

#include <utility>

#include <QEvent>

namespace vantiro::gui {

namespace {

constexpr int OFFSET_X = 18;
constexpr int GAP_BELOW = 8;

}  // namespace

ToolTip::ToolTip(QWidget* widget, QString text) : widget_(widget), text_(std::move(text)) {
    widget_->installEventFilter(this);
}

ToolTip::~ToolTip() {
    hide_tip();
    if (widget_) {
        widget_->removeEventFilter(this);
    }
}

void ToolTip::show_tip() {
    // Already shown, no text, or the widget destroyed: nothing to do.
    if (tip_window_ || text_.isEmpty() || !widget_) {
        return;
    }
    auto window = std::make_unique<QLabel>(text_);
    window->setObjectName("tool_tip_window");
    window->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    window->setTextFormat(Qt::PlainText);
    window->setStyleSheet(
        "QLabel { background: #ffffe0; color: black; border: 1px solid black; "
        "padding: 3px 6px; }");
    const QPoint corner = widget_->mapToGlobal(QPoint(0, 0));
    // E.g. a widget 24 pixels tall at global (100, 50) puts the tip at (118, 82).
    window->move(corner.x() + OFFSET_X, corner.y() + widget_->height() + GAP_BELOW);
    window->show();
    tip_window_ = std::move(window);
}

void ToolTip::hide_tip() {
    tip_window_.reset();
}

bool ToolTip::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_) {
        if (event->type() == QEvent::Enter) {
            show_tip();
        } else if (event->type() == QEvent::Leave) {
            hide_tip();
        }
    }
    return false;
}

}  // namespace vantiro::gui
