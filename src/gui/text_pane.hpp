#pragma once
// The input and output panes. Reading a pane gives its text followed by one LF, the line
// break a pane always ends with.

#include <memory>
#include <string>
#include <string_view>

#include <QString>

class QFont;
class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace vantiro::gui {

// Makes `pane` an editable, unwrapped, monospaced text area with undo and both scroll bars;
// Tab moves the focus on instead of typing a tab.
void set_up_text_pane(QPlainTextEdit& pane);
QPlainTextEdit* make_text_pane(QWidget* parent);

std::string read_pane(const QPlainTextEdit& pane);

// Replaces the whole content as one step the user can undo.
void write_pane(QPlainTextEdit& pane, std::string_view text);

// The two halves of read_pane for a large pane: the content as Qt holds it, taken on the GUI
// thread (a cheap copy), and its UTF-8 text with the final LF, made on any thread.
QString pane_content(const QPlainTextEdit& pane);
std::string pane_text_from_content(const QString& content);

// A document holding `text`, ready for a pane, built on a worker thread (the costly part of
// showing a large text) and handed to the GUI thread.
std::unique_ptr<QTextDocument> make_pane_document(std::string_view text, const QFont& font);

// Puts `document` into `pane`; the pane's former document is freed on a thread of its own, so
// that a large one does not hold up the window.
void install_pane_document(QPlainTextEdit& pane, std::unique_ptr<QTextDocument> document);

}  // namespace vantiro::gui
