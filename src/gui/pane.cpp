/*
 * Stacks an editable text pane and a read-only large-text view and shows one of them, chosen by
 * the text's size. write and show_prepared send texts above LARGE_TEXT_BYTES to the view and
 * others to the editor. held_ shares the exact text given, and read, snapshot and blank prefer it
 * over the widget's content until an edit in the editor drops it. follow_edits connects to
 * whichever document the editor has at that moment, so every install of a new document is followed
 * by another call. A paste or drop that would grow the editor past the limit reaches the view
 * through a callback.
 */
#include "gui/pane.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/text_pane.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

// A text pane's content as UTF-8, without the final LF that reading the pane adds.
std::string content_text(const QString& content) {
    std::string text = pane_text_from_content(content);
    // pop_back relies on the LF that pane_text_from_content appends, so the string is never empty
    // here.
    text.pop_back();
    return text;
}

// The text pane, which hands a paste or drop that would make its text large to `on_large`
// with the text that would result, instead of taking it.
class PaneEditor final : public QPlainTextEdit {
public:
    using OnLarge = std::function<void(const QString& content)>;

    PaneEditor(QWidget* parent, OnLarge on_large)
        : QPlainTextEdit(parent), on_large_(std::move(on_large)) {
        set_up_text_pane(*this);
    }

protected:
    // Read-only editors and non-text data take Qt's usual path. Otherwise the resulting size is
    // estimated as the characters kept outside the selection plus the inserted characters.
    void insertFromMimeData(const QMimeData* source) override {
        if (isReadOnly() || source == nullptr || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        const QString inserted = source->text();
        const QTextCursor cursor = textCursor();
        // characterCount includes one closing paragraph separator, hence the minus 1, and the
        // selection is replaced, so its length is subtracted. Example: 100 characters report 101;
        // with 10 selected and 5 pasted, the estimate is 90 + 5 = 95.
        const qsizetype kept = document()->characterCount() - 1 -
                               (cursor.selectionEnd() - cursor.selectionStart());
        // UTF-16 units: as many as bytes for the ASCII of real files.
        if (static_cast<std::size_t>(kept + inserted.size()) <= LARGE_TEXT_BYTES) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // The editor never takes this insertion, so the resulting text is assembled by hand from
        // the content around the selection.
        const QString content = pane_content(*this);
        on_large_(content.left(cursor.selectionStart()) + inserted +
                  content.mid(cursor.selectionEnd()));
    }

private:
    OnLarge on_large_;
};

}  // namespace

// The choice rests on size alone. Above LARGE_TEXT_BYTES only the line index is built, otherwise
// only a document. this-> is required because the parameter of the same name has already been
// moved from.
PreparedText::PreparedText(std::shared_ptr<const std::string> text, const QFont& font)
    : text(std::move(text)) {
    if (this->text->size() > LARGE_TEXT_BYTES) {
        indexed = index_text(this->text);
    } else {
        document = make_pane_document(*this->text, font);
    }
}

// These are defaulted here rather than in the header because QTextDocument is only
// forward-declared there, and unique_ptr needs the complete type to destroy it.
PreparedText::PreparedText(PreparedText&&) noexcept = default;
PreparedText& PreparedText::operator=(PreparedText&&) noexcept = default;
PreparedText::~PreparedText() = default;

// held_ is present when the pane kept its exact text; otherwise content_ holds the editor's
// content.
std::string PaneSnapshot::text() const {
    return held_ ? *held_ + "\n" : pane_text_from_content(content_);
}

std::shared_ptr<const std::string> PaneSnapshot::content() const {
    if (held_) {
        return held_;
    }
    return std::make_shared<const std::string>(content_text(content_));
}

std::size_t PaneSnapshot::size() const {
    return held_ ? held_->size() : static_cast<std::size_t>(content_.size());
}

// An oversized paste or drop lands here. The assembled text moves to the view, then on_switch_
// runs, then on_user_edit_ runs, because the change came from the user.
Pane::Pane(const QString& name, QWidget* parent)
    : QWidget(parent),
      editor_(new PaneEditor(this,
                             [this](const QString& content) {
                                 show_in_view(index_text(
                                     std::make_shared<const std::string>(content_text(content))));
                                 if (on_switch_) {
                                     on_switch_();
                                 }
                                 if (on_user_edit_) {
                                     on_user_edit_();
                                 }
                             })),
      view_(new LargeTextView(this)),
      stack_(new QStackedLayout(this)) {
    setObjectName(name + QStringLiteral("_area"));
    editor_->setObjectName(name + QStringLiteral("_pane"));
    view_->setObjectName(name + QStringLiteral("_view"));
    view_->setFont(editor_->font());
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(editor_);
    stack_->addWidget(view_);
    // The editor is shown first, and follow_edits then connects to its initial document.
    stack_->setCurrentWidget(editor_);
    setFocusProxy(editor_);
    follow_edits();
}

QFont Pane::text_font() const {
    return editor_->font();
}

bool Pane::shows_large_text() const {
    return stack_->currentWidget() == view_;
}

QAbstractScrollArea& Pane::shown() const {
    if (shows_large_text()) {
        return *view_;
    }
    return *editor_;
}

std::string Pane::read() const {
    // held_ has no final LF, so one is appended to match what read_pane gives for the editor.
    return held_ ? *held_ + "\n" : read_pane(*editor_);
}

PaneSnapshot Pane::snapshot() const {
    return held_ ? PaneSnapshot(held_) : PaneSnapshot(pane_content(*editor_));
}

bool Pane::blank() const {
    return held_ ? text::trim(*held_).empty() : text::trim(read_pane(*editor_)).empty();
}

void Pane::write(std::string_view text) {
    // A text above the limit bypasses the editor and leaves no undo step. A smaller text, while
    // the view is on show, first brings back the editor with an empty document.
    if (text.size() > LARGE_TEXT_BYTES) {
        show_in_view(index_text(std::make_shared<const std::string>(text)));
        return;
    }
    if (shows_large_text()) {
        show_in_editor(make_pane_document({}, editor_->font()));
    }
    // writing_ keeps the contentsChanged handler from reporting this write as a user edit.
    writing_ = true;
    write_pane(*editor_, text);
    writing_ = false;
    // held_ is reset even if the write raised no change signal, so the editor's content becomes
    // the pane's text.
    held_.reset();
}

void Pane::show_prepared(PreparedText prepared) {
    // In the editor branch, held_ is assigned only after the document is installed and connected.
    // Reads then return the exact text rather than the document's rendition, until the first edit.
    if (prepared.indexed) {
        show_in_view(std::move(*prepared.indexed));
    } else {
        show_in_editor(std::move(prepared.document));
        held_ = std::move(prepared.text);
    }
}

void Pane::show_in_editor(std::unique_ptr<QTextDocument> document) {
    // Focus moves to the newly shown widget only if the hidden one had it, so switching never
    // takes focus from elsewhere in the window.
    const bool had_focus = view_->hasFocus();
    install_pane_document(*editor_, std::move(document));
    follow_edits();
    stack_->setCurrentWidget(editor_);
    setFocusProxy(editor_);
    if (had_focus) {
        editor_->setFocus();
    }
    view_->clear();
}

void Pane::show_in_view(IndexedText text) {
    const bool had_focus = editor_->hasFocus();
    // held_ shares the large text with the view.
    held_ = text.text;
    view_->set_text(std::move(text));
    stack_->setCurrentWidget(view_);
    setFocusProxy(view_);
    if (had_focus) {
        view_->setFocus();
    }
    // The text pane's former document goes; an empty one takes its place.
    install_pane_document(*editor_, make_pane_document({}, editor_->font()));
    follow_edits();
}

// Any edit makes the text pane's content the pane's text.
void Pane::follow_edits() {
    connect(editor_->document(), &QTextDocument::contentsChanged, this, [this] {
        // While the view is on show, the editor holds only the empty placeholder document, and
        // installing or changing it must not drop held_.
        if (shows_large_text()) {
            return;
        }
        held_.reset();
        if (!writing_ && on_user_edit_) {
            on_user_edit_();
        }
    });
}

void Pane::go_to_line(std::size_t line_number) {
    const std::size_t line = line_number == 0 ? 0 : line_number - 1;
    if (shows_large_text()) {
        view_->go_to_line(line);
        return;
    }
    // The index is clamped to INT_MAX because findBlockByNumber takes an int. A number past the
    // last block gives an invalid block, and the caret stays where it is.
    const QTextBlock block =
        editor_->document()->findBlockByNumber(static_cast<int>(std::min<std::size_t>(line, INT_MAX)));
    if (!block.isValid()) {
        return;
    }
    editor_->setTextCursor(QTextCursor(block));
    editor_->centerCursor();
}

QSize Pane::sizeHint() const {
    const QSize natural = QWidget::sizeHint();
    // One column more, for the caret after the last one; a column may be a fraction of a pixel.
    const qreal columns = (COLUMNS_IN_SIGHT + 1) * QFontMetricsF(editor_->font()).horizontalAdvance(QLatin1Char('0'));
    const int text_width =
        static_cast<int>(std::ceil(columns)) + 2 * static_cast<int>(editor_->document()->documentMargin());
    const int scroll_bar = editor_->verticalScrollBar()->sizeHint().width();
    const int frame = 2 * editor_->frameWidth();
    return {std::max(natural.width(), text_width + scroll_bar + frame), natural.height()};
}

void Pane::set_editable(bool editable) {
    editor_->setReadOnly(!editable);
}

int Pane::column_one_x() const {
    if (shows_large_text()) {
        return view_->column_one_x();
    }
    // The document margin minus the horizontal scroll offset. With a margin of 4 scrolled by 20
    // px, column 1 sits at -16.
    return static_cast<int>(editor_->document()->documentMargin()) -
           editor_->horizontalScrollBar()->value();
}

qreal Pane::column_width() const {
    if (shows_large_text()) {
        return view_->column_width();
    }
    // The width of '0' serves as the column width, which holds for the monospaced font both
    // widgets use.
    return QFontMetricsF(editor_->font()).horizontalAdvance(QLatin1Char('0'));
}

}  // namespace vantiro::gui
