#pragma once
// A read-only view of a text too large for an editable pane: it keeps the text as one UTF-8
// string with its line index and paints only the lines in sight, so that a text of hundreds of
// megabytes scrolls, selects and copies at once. Monospaced, unwrapped, both scroll bars; the
// vertical one counts lines, the horizontal one columns. Tab moves the focus on.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QAbstractScrollArea>
#include <QString>

#include "gui/line_index.hpp"

class QTimer;

namespace vantiro::gui {

// A text with its line index; the index is built off the GUI thread.
struct IndexedText {
    std::shared_ptr<const std::string> text = std::make_shared<const std::string>();
    LineIndex lines;
};

IndexedText index_text(std::shared_ptr<const std::string> text);

class LargeTextView final : public QAbstractScrollArea {
public:
    // Space between the view's edge and its text, as a text pane has it.
    static constexpr int MARGIN = 4;

    explicit LargeTextView(QWidget* parent = nullptr);
    ~LargeTextView() override;

    // Shows `text` from its start, nothing selected.
    void set_text(IndexedText text);
    const IndexedText& text() const { return text_; }
    void clear() { set_text(IndexedText{}); }

    void select_all();
    // Puts the caret at the start of `line` (from 0) and scrolls it into sight.
    void go_to_line(std::size_t line);
    std::string_view selected_text() const;
    // Byte offset of the caret, the end of the selection that moves.
    std::size_t caret() const { return caret_; }
    // Puts the selection on the clipboard.
    void copy() const;
    // The texts of the context menu's two entries.
    void set_menu_texts(const QString& copy, const QString& select_all);

    // For a ruler above the view: the left edge of column 1 in the viewport's coordinates,
    // and the width of a column.
    int column_one_x() const;
    int column_width() const;
    int line_height() const;
    std::size_t first_visible_line() const;
    // The lines a repaint paints: those in sight, the last one perhaps in part.
    struct LineRange {
        std::size_t first = 0;
        std::size_t end = 0;
    };
    LineRange lines_in_sight() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::string_view line_text(std::size_t line) const;
    std::size_t column_at(std::size_t line, std::size_t offset) const;
    std::size_t offset_at_column(std::size_t line, std::size_t column) const;
    std::size_t offset_at(QPoint point) const;
    int visible_rows() const;
    int visible_columns() const;
    void update_scroll_ranges();
    void ensure_caret_visible();
    void move_caret(std::size_t caret, bool keep_anchor);
    bool move_by_key(const QKeyEvent& event);
    void paint_line(QPainter& painter, std::size_t line, int y, std::size_t first_column,
                    std::size_t columns) const;
    void follow_drag();

    IndexedText text_;
    std::size_t anchor_ = 0;
    std::size_t caret_ = 0;
    std::optional<std::size_t> wanted_column_;  // kept while the caret moves up and down
    bool dragging_ = false;
    QPoint drag_point_;
    QTimer* drag_scroll_ = nullptr;
    QString copy_text_ = QStringLiteral("Copy");
    QString select_all_text_ = QStringLiteral("Select all");
};

}  // namespace vantiro::gui
