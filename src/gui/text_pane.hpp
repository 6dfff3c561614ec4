#pragma once
// The input and output panes. Reading a pane gives its text followed by one LF, the line
// break a pane always ends with.

#include <string>
#include <string_view>

class QPlainTextEdit;
class QWidget;

namespace vantiro::gui {

// An editable, unwrapped, monospaced text area with undo and both scroll bars.
QPlainTextEdit* make_text_pane(QWidget* parent);

std::string read_pane(const QPlainTextEdit& pane);

// Replaces the whole content as one step the user can undo.
void write_pane(QPlainTextEdit& pane, std::string_view text);

}  // namespace vantiro::gui
