/*
 * A read-only, scrolling view of a large UTF-8 text that is held through a shared pointer and
 * painted only for the lines in sight. IndexedText pairs the text with a LineIndex, which gives
 * line starts, ends, counts and the widest line's columns. Scrolling therefore works in whole
 * lines and columns: the vertical bar's value is the first line shown, and the horizontal bar's
 * value is the first column shown. A selection is the byte range between anchor_ and caret_. Keys,
 * clicks, drags and double clicks move those two offsets, and most moves pass through move_caret,
 * which clamps the caret, scrolls it into sight and repaints.
 */
#include "gui/large_text_view.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <utility>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QThread>
#include <QTimer>

#include "gui/qt_text.hpp"

namespace vantiro::gui {

namespace {

// Period at which drag_scroll_ repeats follow_drag during a drag.
constexpr int DRAG_SCROLL_MS = 50;
// Selections up to this size go to the clipboard at once; larger ones are turned into Qt's
// text on a thread of their own.
constexpr std::size_t CLIPBOARD_DIRECT_BYTES = std::size_t{1} << 20;

// UTF-8 continuation bytes have the form 10xxxxxx, so masking with 0xC0 leaves 0x80; for example,
// 0xA9 & 0xC0 = 0x80.
bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

// Every byte from 0x80 up counts as part of a word, so a multibyte UTF-8 letter is never split by
// double-click selection; ASCII letters, digits and the underscore count too.
bool is_word_byte(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x80U || std::isalnum(value) != 0 || byte == '_';
}

// Scroll bars take int, so counts beyond INT_MAX are capped there.
int clamped_int(std::size_t value) {
    return static_cast<int>(std::min<std::size_t>(value, INT_MAX));
}

// What stands for a control character on screen.
QChar shown_for_control(char byte) {
    // Byte b maps to U+2400 + b, the Unicode control-picture range; for example, byte 0x01 gives
    // U+2401.
    return QChar(static_cast<char16_t>(0x2400U + static_cast<unsigned char>(byte)));
}

}  // namespace

// The index is built from *text before the pointer is moved into the result, because after the
// move `text` would be empty.
IndexedText index_text(std::shared_ptr<const std::string> text) {
    LineIndex lines(*text);
    return {std::move(text), std::move(lines)};
}

// The system's fixed-width font is set because the column arithmetic takes each shown character as
// the width of '0'. StrongFocus lets the view receive the movement and copy keys.
LargeTextView::LargeTextView(QWidget* parent)
    : QAbstractScrollArea(parent), drag_scroll_(new QTimer(this)) {
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setFocusPolicy(Qt::StrongFocus);
    // Both bars stay on, so the viewport size, and with it visible_rows and visible_columns, does
    // not shift when the ranges change.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    drag_scroll_->setInterval(DRAG_SCROLL_MS);
    connect(drag_scroll_, &QTimer::timeout, this, [this] { follow_drag(); });
    update_scroll_ranges();
}

LargeTextView::~LargeTextView() = default;

// Caret, anchor and remembered column go back to the start, and the view scrolls to the top left,
// since offsets into the old text mean nothing in the new one.
void LargeTextView::set_text(IndexedText text) {
    text_ = std::move(text);
    anchor_ = 0;
    caret_ = 0;
    wanted_column_.reset();
    update_scroll_ranges();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// The caret ends past the last byte, so the selection runs from 0 to the text's size.
void LargeTextView::select_all() {
    anchor_ = 0;
    caret_ = text_.text->size();
    wanted_column_.reset();
    viewport()->update();
}

// minmax makes the range run forward whichever way the selection was made.
std::string_view LargeTextView::selected_text() const {
    const auto [start, end] = std::minmax(anchor_, caret_);
    return std::string_view(*text_.text).substr(start, end - start);
}

void LargeTextView::copy() const {
    const std::string_view selected = selected_text();
    if (selected.empty()) {
        return;
    }
    if (selected.size() <= CLIPBOARD_DIRECT_BYTES) {
        QGuiApplication::clipboard()->setText(to_qstring(selected));
        return;
    }
    // The text stays alive through its shared pointer while the thread converts it; the
    // clipboard, which lives as long as the application, takes the result on the GUI thread.
    QThread* const conversion = QThread::create([clipboard = QGuiApplication::clipboard(),
                                                 text = text_.text, selected] {
        QString converted = to_qstring(selected);
        QMetaObject::invokeMethod(
            clipboard, [clipboard, converted = std::move(converted)] { clipboard->setText(converted); },
            Qt::QueuedConnection);
    });
    // The thread object deletes itself once the conversion ends, so copy keeps no handle to it.
    QObject::connect(conversion, &QThread::finished, conversion, &QObject::deleteLater);
    conversion->start();
}

void LargeTextView::set_menu_texts(const QString& copy, const QString& select_all) {
    copy_text_ = copy;
    select_all_text_ = select_all;
}

// Pixels per column: the advance of '0', at least 1 so that the divisions by it never divide by
// zero.
int LargeTextView::column_width() const {
    return std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0')));
}

// The x of column 0's left edge: the margin, shifted left by the scrolled columns. With a width of
// 8 and a scroll value of 10 it is MARGIN - 80.
int LargeTextView::column_one_x() const {
    return MARGIN - horizontalScrollBar()->value() * column_width();
}

std::size_t LargeTextView::first_visible_line() const {
    return static_cast<std::size_t>(verticalScrollBar()->value());
}

// The line's bytes from line_start up to line_end, as a view into the shared text.
std::string_view LargeTextView::line_text(std::size_t line) const {
    const std::size_t start = text_.lines.line_start(line);
    return std::string_view(*text_.text).substr(start, text_.lines.line_end(line) - start);
}

// Turns a byte offset on the line into a display column. In a plain index the two are equal;
// otherwise column_of_offset works the column out from the line's text.
std::size_t LargeTextView::column_at(std::size_t line, std::size_t offset) const {
    const std::size_t in_line = offset - text_.lines.line_start(line);
    return text_.lines.plain() ? in_line : column_of_offset(line_text(line), in_line);
}

// The reverse of column_at. In a plain line a column past its end clamps to the end, so column 50
// on a 30-byte line gives line_start + 30.
std::size_t LargeTextView::offset_at_column(std::size_t line, std::size_t column) const {
    const std::string_view text = line_text(line);
    const std::size_t in_line =
        text_.lines.plain() ? std::min(column, text.size()) : spot_at_column(text, column).offset;
    return text_.lines.line_start(line) + in_line;
}

// The character boundary nearest to `point` of the viewport.
std::size_t LargeTextView::offset_at(QPoint point) const {
    // The row is counted from the top margin with floor, so points above it give negative rows.
    // The line is then clamped into the text, so a point below the last line hits the last line.
    const int row = static_cast<int>(std::floor(static_cast<double>(point.y() - MARGIN) / line_height()));
    const auto line = static_cast<std::size_t>(std::clamp<long long>(
        static_cast<long long>(first_visible_line()) + row, 0,
        static_cast<long long>(text_.lines.line_count()) - 1));
    // Rounding the fractional column picks the nearer boundary: at a width of 8, a point 13 px
    // right of the margin is 1.625 columns and rounds to 2.
    const double column = horizontalScrollBar()->value() +
                          static_cast<double>(point.x() - MARGIN) / column_width();
    return offset_at_column(line, static_cast<std::size_t>(std::max(0.0, std::round(column))));
}

int LargeTextView::line_height() const {
    return std::max(1, QFontMetrics(font()).lineSpacing());
}

// Whole rows below the top margin, at least 1; a partly visible last row is not counted.
int LargeTextView::visible_rows() const {
    return std::max(1, (viewport()->height() - MARGIN) / line_height());
}

int LargeTextView::visible_columns() const {
    return std::max(1, (viewport()->width() - MARGIN) / column_width());
}

void LargeTextView::update_scroll_ranges() {
    const int rows = visible_rows();
    const int columns = visible_columns();
    // The vertical range ends where the last line sits at the bottom of a full page, so 1000 lines
    // in 40 rows give 0..960. The horizontal range works the same way: a widest line of 100
    // columns in 60 visible columns gives 0..41.
    verticalScrollBar()->setRange(
        0, std::max(0, clamped_int(text_.lines.line_count()) - rows));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    // One column more than the widest line, for the caret at its end.
    horizontalScrollBar()->setRange(
        0, std::max(0, clamped_int(text_.lines.widest_line_columns() + 1) - columns));
    horizontalScrollBar()->setPageStep(columns);
    horizontalScrollBar()->setSingleStep(1);
}

// Scrolls only as far as needed: a caret above the view becomes the top line, and one below
// becomes the bottom line.
void LargeTextView::ensure_caret_visible() {
    const std::size_t line = text_.lines.line_of(caret_);
    const std::size_t first = first_visible_line();
    const auto rows = static_cast<std::size_t>(visible_rows());
    if (line < first) {
        verticalScrollBar()->setValue(clamped_int(line));
    } else if (line >= first + rows) {
        verticalScrollBar()->setValue(clamped_int(line - rows + 1));
    }
    const std::size_t column = column_at(line, caret_);
    const auto left = static_cast<std::size_t>(horizontalScrollBar()->value());
    const auto columns = static_cast<std::size_t>(visible_columns());
    if (column < left) {
        horizontalScrollBar()->setValue(clamped_int(column));
    } else if (column + 1 >= left + columns) {
        // Leaves one spare column after the caret. With 60 visible columns and the caret at column
        // 100, the view starts at 42, so columns 42..101 are shown; min keeps the result from
        // going below zero.
        horizontalScrollBar()->setValue(clamped_int(column + 2 - std::min(columns, column + 2)));
    }
}

// A line past the end goes to the start of the last line; the anchor follows the caret.
void LargeTextView::go_to_line(std::size_t line) {
    move_caret(text_.lines.line_start(std::min(line, text_.lines.line_count() - 1)), false);
}

// The caret is clamped to the text's size; without keep_anchor the selection collapses onto it.
void LargeTextView::move_caret(std::size_t caret, bool keep_anchor) {
    caret_ = std::min(caret, text_.text->size());
    if (!keep_anchor) {
        anchor_ = caret_;
    }
    ensure_caret_visible();
    viewport()->update();
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    update_scroll_ranges();
}

// Painting reads positions from the scroll bar values, so a scroll needs only a repaint, not a
// pixel shift.
void LargeTextView::scrollContentsBy(int /*dx*/, int /*dy*/) {
    viewport()->update();
}

// A new font changes the line height and the column width, so both the ranges and the picture are
// redone.
void LargeTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        update_scroll_ranges();
        viewport()->update();
    }
}

void LargeTextView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();  // shows the caret
}

// The repaint drops the caret, which is drawn only while the view has focus.
void LargeTextView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void LargeTextView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setFont(font());
    const auto first_column = static_cast<std::size_t>(horizontalScrollBar()->value());
    // The partly shown column at the far edge is painted too.
    const auto columns = static_cast<std::size_t>(visible_columns()) + 2;
    const LineRange lines = lines_in_sight();
    for (std::size_t line = lines.first; line < lines.end; ++line) {
        paint_line(painter, line, MARGIN + static_cast<int>(line - lines.first) * line_height(),
                   first_column, columns);
    }
}

LargeTextView::LineRange LargeTextView::lines_in_sight() const {
    const std::size_t first = first_visible_line();
    return {first, std::min(text_.lines.line_count(),
                            first + static_cast<std::size_t>(visible_rows()) + 1)};
}

void LargeTextView::paint_line(QPainter& painter, std::size_t line, int top,
                               std::size_t first_column, std::size_t columns) const {
    const std::string_view text = line_text(line);
    const std::size_t start = text_.lines.line_start(line);
    const int width = column_width();
    // Pixel x of a column relative to the first one shown; columns to its left get an x left of
    // the margin.
    const auto x_of = [&](std::size_t column) {
        return MARGIN + (static_cast<int>(column) - static_cast<int>(first_column)) * width;
    };
    const std::size_t last_column = first_column + columns;

    // The selected part of the line, with one column for its line break when that is selected.
    QRect selected;
    const auto [selection_start, selection_end] = std::minmax(anchor_, caret_);
    const std::size_t end = start + text.size();
    // The line takes part when the selection is non-empty and touches [start, end]. Using start <=
    // end includes a selection that begins at the line's end and so covers only its line break.
    if (selection_start < selection_end && selection_start <= end && selection_end > start) {
        const std::size_t from = column_at(line, std::max(selection_start, start));
        // A selection that runs past the line's end covers the line break as one extra column
        // after the text.
        const std::size_t to =
            selection_end > end ? columns_of(text) + 1 : column_at(line, selection_end);
        // Both ends are clamped into the painted columns, so a selection scrolled fully out of
        // sight gives a zero-width rectangle.
        const std::size_t shown_from = std::clamp(from, first_column, last_column);
        const std::size_t shown_to = std::clamp(to, first_column, last_column);
        selected = QRect(x_of(shown_from), top, static_cast<int>(shown_to - shown_from) * width,
                         line_height());
        painter.fillRect(selected, palette().highlight());
    }

    // The characters in sight: from the one covering the first column shown.
    const ColumnSpot from = text_.lines.plain()
                                ? ColumnSpot{std::min(first_column, text.size()), first_column}
                                : spot_at_column(text, first_column);
    // In a non-plain line the end comes from spot_at_column, since its bytes and columns differ.
    const std::size_t to = text_.lines.plain()
                               ? std::min(last_column, text.size())
                               : spot_at_column(text, last_column).offset;
    // max keeps `to` below `from` from wrapping around; that case gives an empty view instead.
    const std::string_view shown = text.substr(from.offset, std::max(from.offset, to) - from.offset);
    const int baseline = top + QFontMetrics(font()).ascent();

    // Drawn twice: first in the text colour, then clipped to the selection rectangle in the
    // highlighted colour, so the colour changes exactly at the selection's edges.
    const auto draw = [&] {
        // Printable ASCII in runs; every other character on its own, in its column's place.
        std::size_t column = from.column;
        std::size_t run_start = 0;
        std::size_t run_column = column;
        const auto flush = [&](std::size_t run_end) {
            if (run_end > run_start) {
                painter.drawText(x_of(run_column), baseline,
                                 QString::fromLatin1(shown.data() + run_start,
                                                     static_cast<qsizetype>(run_end - run_start)));
            }
        };
        for (std::size_t i = 0; i < shown.size();) {
            const auto byte = static_cast<unsigned char>(shown[i]);
            // Printable ASCII takes one column per byte and is gathered into runs, each drawn with
            // a single drawText call.
            if (byte >= 0x20U && byte < 0x7FU) {
                ++i;
                ++column;
                continue;
            }
            flush(i);
            std::size_t length = 1;
            // Takes the lead byte together with its continuation bytes, so a multibyte character
            // is drawn as one glyph in one column.
            while (i + length < shown.size() && is_continuation_byte(shown[i + length])) {
                ++length;
            }
            if (byte == '\t') {
                // A tab draws nothing and moves to the next multiple of TAB_COLUMNS; with a width
                // of 8, column 3 goes to 8 and column 8 to 16.
                column = (column / TAB_COLUMNS + 1) * TAB_COLUMNS;
            } else {
                painter.drawText(x_of(column), baseline,
                                 byte < 0x20U || byte == 0x7FU ? QString(shown_for_control(shown[i]))
                                                               : to_qstring(shown.substr(i, length)));
                ++column;
            }
            i += length;
            // The next run starts after this character, at the column where it left off.
            run_start = i;
            run_column = column;
        }
        flush(shown.size());
    };
    painter.setPen(palette().color(QPalette::Text));
    draw();
    if (!selected.isEmpty()) {
        painter.save();
        painter.setClipRect(selected);
        painter.setPen(palette().color(QPalette::HighlightedText));
        draw();
        painter.restore();
    }

    // The caret is a one-pixel bar, drawn only with focus and only on its own line.
    if (hasFocus() && text_.lines.line_of(caret_) == line) {
        const int x = x_of(column_at(line, caret_));
        painter.fillRect(QRect(x, top, 1, line_height()), palette().color(QPalette::Text));
    }
}

// Returns whether the key moved the caret. The Select variants (Shift) keep the anchor and so
// extend the selection.
bool LargeTextView::move_by_key(const QKeyEvent& event) {
    const std::size_t size = text_.text->size();
    const std::string& text = *text_.text;
    const std::size_t line = text_.lines.line_of(caret_);
    const auto vertical = [&](std::ptrdiff_t lines) {
        // Vertical moves keep the column from the first such move in wanted_column_. So going from
        // column 40 across a 10-column line, the next longer line lands at column 40 again.
        const std::size_t column = wanted_column_.value_or(column_at(line, caret_));
        const auto last = static_cast<std::ptrdiff_t>(text_.lines.line_count()) - 1;
        const auto target = static_cast<std::size_t>(
            std::clamp(static_cast<std::ptrdiff_t>(line) + lines, std::ptrdiff_t{0}, last));
        move_caret(offset_at_column(target, column), event.modifiers().testFlag(Qt::ShiftModifier));
        wanted_column_ = column;
    };
    const auto horizontal = [&](std::size_t caret) {
        move_caret(caret, event.modifiers().testFlag(Qt::ShiftModifier));
        wanted_column_.reset();
    };
    const std::ptrdiff_t page = visible_rows();
    using Key = QKeySequence::StandardKey;
    const auto is = [&event](Key move, Key extend) { return event.matches(move) || event.matches(extend); };
    if (is(Key::MoveToNextChar, Key::SelectNextChar)) {
        // Steps over a whole UTF-8 character: the next byte and any continuation bytes after it.
        std::size_t next = std::min(size, caret_ + 1);
        while (next < size && is_continuation_byte(text[next])) {
            ++next;
        }
        horizontal(next);
    } else if (is(Key::MoveToPreviousChar, Key::SelectPreviousChar)) {
        // Backs up to the lead byte of the previous character.
        std::size_t previous = caret_ == 0 ? 0 : caret_ - 1;
        while (previous > 0 && is_continuation_byte(text[previous])) {
            --previous;
        }
        horizontal(previous);
    } else if (is(Key::MoveToStartOfLine, Key::SelectStartOfLine)) {
        horizontal(text_.lines.line_start(line));
    } else if (is(Key::MoveToEndOfLine, Key::SelectEndOfLine)) {
        horizontal(text_.lines.line_end(line));
    } else if (is(Key::MoveToStartOfDocument, Key::SelectStartOfDocument)) {
        horizontal(0);
    } else if (is(Key::MoveToEndOfDocument, Key::SelectEndOfDocument)) {
        horizontal(size);
    } else if (is(Key::MoveToNextLine, Key::SelectNextLine)) {
        vertical(1);
    } else if (is(Key::MoveToPreviousLine, Key::SelectPreviousLine)) {
        vertical(-1);
    } else if (is(Key::MoveToNextPage, Key::SelectNextPage)) {
        vertical(page);
    } else if (is(Key::MoveToPreviousPage, Key::SelectPreviousPage)) {
        vertical(-page);
    } else {
        return false;
    }
    return true;
}

// Keys that are not copy, select-all or a movement go to the base class and are not accepted here.
void LargeTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        select_all();
    } else if (!move_by_key(*event)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A shift-click extends the selection from the current anchor; a plain click puts both ends at
    // the clicked boundary.
    move_caret(offset_at(event->position().toPoint()), event->modifiers().testFlag(Qt::ShiftModifier));
    wanted_column_.reset();
    dragging_ = true;
    drag_point_ = event->position().toPoint();
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        return;
    }
    drag_point_ = event->position().toPoint();
    follow_drag();
    // Outside the viewport the text keeps scrolling towards the pointer.
    if (viewport()->rect().contains(drag_point_)) {
        drag_scroll_->stop();
    } else if (!drag_scroll_->isActive()) {
        drag_scroll_->start();
    }
}

// Drags always keep the anchor. Through ensure_caret_visible, this call also scrolls the text when
// the pointer is outside the viewport.
void LargeTextView::follow_drag() {
    move_caret(offset_at(drag_point_), true);
}

// Only the left button ends a drag, as only the left button starts one.
void LargeTextView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        drag_scroll_->stop();
    }
}

// Selects the run of word bytes around the click within its line: in "ab_c1 x", a click on "b"
// selects "ab_c1".
void LargeTextView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The word under the pointer.
    const std::size_t at = offset_at(event->position().toPoint());
    const std::size_t line = text_.lines.line_of(at);
    const std::size_t line_start = text_.lines.line_start(line);
    const std::size_t line_end = text_.lines.line_end(line);
    const std::string& text = *text_.text;
    std::size_t start = at;
    while (start > line_start && is_word_byte(text[start - 1])) {
        --start;
    }
    std::size_t end = at;
    while (end < line_end && is_word_byte(text[end])) {
        ++end;
    }
    anchor_ = start;
    move_caret(end, true);
    dragging_ = false;
}

// Copy is enabled only for a non-empty selection. The entry texts come from set_menu_texts.
void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy_entry = menu.addAction(copy_text_, this, [this] { copy(); });
    copy_entry->setShortcut(QKeySequence::Copy);
    copy_entry->setEnabled(anchor_ != caret_);
    menu.addAction(select_all_text_, this, [this] { select_all(); })
        ->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

}  // namespace vantiro::gui
