#include "gui/pane.hpp"

#include <utility>

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTextDocument>

#include "gui/text_pane.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

PreparedText::PreparedText(std::shared_ptr<const std::string> text, const QFont& font)
    : text(std::move(text)) {
    if (this->text->size() > LARGE_TEXT_BYTES) {
        indexed = index_text(this->text);
    } else {
        document = make_pane_document(*this->text, font);
    }
}

PreparedText::PreparedText(PreparedText&&) noexcept = default;
PreparedText& PreparedText::operator=(PreparedText&&) noexcept = default;
PreparedText::~PreparedText() = default;

std::string PaneSnapshot::text() const {
    return held_ ? *held_ + "\n" : pane_text_from_content(content_);
}

std::shared_ptr<const std::string> PaneSnapshot::content() const {
    if (held_) {
        return held_;
    }
    std::string text = pane_text_from_content(content_);
    text.pop_back();  // the pane's final LF
    return std::make_shared<const std::string>(std::move(text));
}

std::size_t PaneSnapshot::size() const {
    return held_ ? held_->size() : static_cast<std::size_t>(content_.size());
}

Pane::Pane(const QString& name, QWidget* parent)
    : QWidget(parent),
      editor_(make_text_pane(this)),
      view_(new LargeTextView(this)),
      stack_(new QStackedLayout(this)) {
    setObjectName(name + QStringLiteral("_area"));
    editor_->setObjectName(name + QStringLiteral("_pane"));
    view_->setObjectName(name + QStringLiteral("_view"));
    view_->setFont(editor_->font());
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(editor_);
    stack_->addWidget(view_);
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
    return held_ ? *held_ + "\n" : read_pane(*editor_);
}

PaneSnapshot Pane::snapshot() const {
    return held_ ? PaneSnapshot(held_) : PaneSnapshot(pane_content(*editor_));
}

bool Pane::blank() const {
    return held_ ? text::trim(*held_).empty() : text::trim(read_pane(*editor_)).empty();
}

void Pane::write(std::string_view text) {
    if (text.size() > LARGE_TEXT_BYTES) {
        show_in_view(index_text(std::make_shared<const std::string>(text)));
        return;
    }
    if (shows_large_text()) {
        show_in_editor(make_pane_document({}, editor_->font()));
    }
    write_pane(*editor_, text);
    held_.reset();
}

void Pane::show_prepared(PreparedText prepared) {
    if (prepared.indexed) {
        show_in_view(std::move(*prepared.indexed));
    } else {
        show_in_editor(std::move(prepared.document));
        held_ = std::move(prepared.text);
    }
}

void Pane::show_in_editor(std::unique_ptr<QTextDocument> document) {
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
        if (!shows_large_text()) {
            held_.reset();
        }
    });
}

void Pane::set_editable(bool editable) {
    editor_->setReadOnly(!editable);
}

int Pane::column_one_x() const {
    if (shows_large_text()) {
        return view_->column_one_x();
    }
    return static_cast<int>(editor_->document()->documentMargin()) -
           editor_->horizontalScrollBar()->value();
}

int Pane::column_width() const {
    return QFontMetrics(shown().font()).horizontalAdvance(QLatin1Char('0'));
}

}  // namespace vantiro::gui
