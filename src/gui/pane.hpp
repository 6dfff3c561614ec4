#pragma once
// One of the window's two panes. An ordinary text shows in an editable text pane with undo; a
// text above LARGE_TEXT_BYTES shows whole in a read-only LargeTextView, which a text of any size
// leaves responsive. Either way the pane keeps the exact text it was given until the user edits
// it, so that convert, swap and save use that text and not the widget's rendition of it.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QString>
#include <QWidget>

#include "gui/large_text_view.hpp"
#include "gui/session/ports.hpp"

class QAbstractScrollArea;
class QFont;
class QPlainTextEdit;
class QStackedLayout;
class QTextDocument;

namespace vantiro::gui {

// Texts above this size show in the large-text view. Putting a text of this size into an
// editable pane holds up the GUI thread for about 50 ms (Qt lays out every line there).
inline constexpr std::size_t LARGE_TEXT_BYTES = std::size_t{2} << 20;

// What a pane is to show, made ready on a worker thread: a document for an ordinary text, the
// line index for a large one.
struct PreparedText final : ShownText {
    std::shared_ptr<const std::string> text;
    std::unique_ptr<QTextDocument> document;
    std::optional<IndexedText> indexed;

    PreparedText(PreparedText&&) noexcept;
    PreparedText& operator=(PreparedText&&) noexcept;
    ~PreparedText() override;
    // The pane then reads as `text` followed by one LF. Runs on any thread.
    PreparedText(std::shared_ptr<const std::string> text, const QFont& font);
};

// What a pane holds, taken on the GUI thread (without copying a large text) and read on any.
class PaneSnapshot final : public PaneReading {
public:
    explicit PaneSnapshot(std::shared_ptr<const std::string> held) : held_(std::move(held)) {}
    explicit PaneSnapshot(QString content) : content_(std::move(content)) {}

    // As reading the pane gives it: the content followed by one LF.
    std::string text() const override;
    // The content alone, without a copy when the pane holds its exact text.
    std::shared_ptr<const std::string> content() const override;
    // Bytes of the content (UTF-16 units for an edited pane), for a progress percentage.
    std::size_t size() const override;

private:
    std::shared_ptr<const std::string> held_;
    QString content_;
};

class Pane final : public QWidget {
public:
    // The text pane is named `name` + "_pane", the large-text view `name` + "_view".
    Pane(const QString& name, QWidget* parent);

    QPlainTextEdit& editor() const { return *editor_; }
    // The monospaced font both widgets show the text in.
    QFont text_font() const;
    LargeTextView& view() const { return *view_; }
    bool shows_large_text() const;
    // The widget on show: the editor or the view.
    QAbstractScrollArea& shown() const;

    // The content followed by one LF.
    std::string read() const;
    PaneSnapshot snapshot() const;
    // Whether the content is empty or white space only.
    bool blank() const;
    // Replaces the content; in the text pane as one step the user can undo.
    void write(std::string_view text);
    void show_prepared(PreparedText prepared);
    // The text pane takes no typing while false; the view never does.
    void set_editable(bool editable);
    // Called when a paste or a drop of text has moved the pane to the large-text view.
    void set_on_switch(std::function<void()> on_switch) { on_switch_ = std::move(on_switch); }
    // Called when the user has changed the text (typing, pasting, dropping, undoing), not when
    // the program writes it.
    void set_on_user_edit(std::function<void()> on_user_edit) { on_user_edit_ = std::move(on_user_edit); }

    // Shows line `line_number` (from 1) with the caret at its start.
    void go_to_line(std::size_t line_number);

    // Wide enough for `COLUMNS_IN_SIGHT` columns of text beside the vertical scroll bar.
    QSize sizeHint() const override;
    static constexpr int COLUMNS_IN_SIGHT = 80;

    // For a ruler above the pane: the left edge of column 1 in the shown widget's viewport,
    // and a column's width.
    int column_one_x() const;
    qreal column_width() const;

private:
    void show_in_editor(std::unique_ptr<QTextDocument> document);
    void show_in_view(IndexedText text);
    void follow_edits();

    QPlainTextEdit* editor_;
    LargeTextView* view_;
    QStackedLayout* stack_;
    // The exact text the pane shows, until the user edits it.
    std::shared_ptr<const std::string> held_;
    std::function<void()> on_switch_;
    std::function<void()> on_user_edit_;
    bool writing_ = false;  // while the program writes the text pane
};

}  // namespace vantiro::gui
