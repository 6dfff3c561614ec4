#include "gui/text_pane.hpp"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "gui/qt_text.hpp"

namespace vantiro::gui {

QPlainTextEdit* make_text_pane(QWidget* parent) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setUndoRedoEnabled(true);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return pane;
}

std::string read_pane(const QPlainTextEdit& pane) {
    // The raw text keeps no-break spaces (plain text turns them into blanks); only the
    // paragraph separators between lines become LF.
    QString text = pane.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    std::string out = to_utf8(text);
    out += '\n';
    return out;
}

void write_pane(QPlainTextEdit& pane, std::string_view text) {
    QTextCursor cursor(pane.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(to_qstring(text));
    cursor.endEditBlock();
    pane.moveCursor(QTextCursor::Start);
}

}  // namespace vantiro::gui
