/*
 * Sets up and fills the plain-text panes. Small texts go through read_pane and write_pane on the
 * GUI thread. For large ones the costly work can run elsewhere: make_pane_document builds a
 * finished document and moves it to the application's thread. install_pane_document then swaps it
 * in and deletes the replaced document on a short-lived thread.
 */
#include "gui/text_pane.hpp"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include "gui/qt_text.hpp"

namespace vantiro::gui {

void set_up_text_pane(QPlainTextEdit& pane) {
    pane.setLineWrapMode(QPlainTextEdit::NoWrap);
    pane.setUndoRedoEnabled(true);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    pane.setTabChangesFocus(true);
}

QPlainTextEdit* make_text_pane(QWidget* parent) {
    auto* pane = new QPlainTextEdit(parent);
    set_up_text_pane(*pane);
    return pane;
}

QString pane_content(const QPlainTextEdit& pane) {
    return pane.document()->toRawText();
}

std::string pane_text_from_content(const QString& content) {
    // The raw text keeps no-break spaces (plain text turns them into blanks); only the
    // paragraph separators between lines become LF.
    QString text = content;
    // E.g. lines "a" and "b" come back as "a\nb\n".
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    std::string out = to_utf8(text);
    out += '\n';
    return out;
}

std::string read_pane(const QPlainTextEdit& pane) {
    return pane_text_from_content(pane_content(pane));
}

void write_pane(QPlainTextEdit& pane, std::string_view text) {
    QTextCursor cursor(pane.document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(to_qstring(text));
    cursor.endEditBlock();
    pane.moveCursor(QTextCursor::Start);
}

std::unique_ptr<QTextDocument> make_pane_document(std::string_view text, const QFont& font) {
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    document->setDefaultFont(font);
    // Undo is off while the text loads, so the initial content is not an undoable step, and the
    // document starts out unmodified.
    document->setUndoRedoEnabled(false);
    document->setPlainText(to_qstring(text));
    document->setUndoRedoEnabled(true);
    document->setModified(false);
    // Moved to the GUI thread before it is returned, so the pane can take it; moveToThread must be
    // called from the object's current thread, hence here on the building thread.
    document->moveToThread(QCoreApplication::instance()->thread());
    return document;
}

void install_pane_document(QPlainTextEdit& pane, std::unique_ptr<QTextDocument> document) {
    QTextDocument* const former = pane.document();
    // The pane's first document belongs to the pane's own machinery, which frees it.
    const bool former_is_ours = former->parent() == &pane;
    document->setParent(&pane);
    pane.setDocument(document.release());
    pane.moveCursor(QTextCursor::Start);
    if (!former_is_ours) {
        return;
    }
    former->setParent(nullptr);
    QThread* const disposal = QThread::create([former] { delete former; });
    // The document moves to the disposal thread so the delete runs on the thread it belongs to;
    // the thread deletes itself once it finishes.
    former->moveToThread(disposal);
    QObject::connect(disposal, &QThread::finished, disposal, &QObject::deleteLater);
    disposal->start();
}

}  // namespace vantiro::gui
