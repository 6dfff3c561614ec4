/*
 * Implements the Dialogs interface with Qt's file dialogs and message boxes. Each one runs modally
 * on the caller's thread, except show_text, which only shows a dialog that deletes itself when
 * closed.
 */
#include "gui/system_dialogs.hpp"

#include <memory>

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

#include "gui/question_box.hpp"
#include "gui/text_dialog.hpp"

namespace vantiro::gui {

QString SystemDialogs::open_path(QWidget* parent, const QString& filters,
                                 const QString& directory) {
    return QFileDialog::getOpenFileName(parent, QString(), directory, filters);
}

QString SystemDialogs::save_path(QWidget* parent, const QString& default_suffix,
                                 const QString& proposed_path) {
    QFileDialog dialog(parent, QString(), proposed_path);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(default_suffix);
    if (!proposed_path.isEmpty()) {
        dialog.selectFile(proposed_path);
    }
    // A cancelled dialog, or one with no chosen file, yields an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void SystemDialogs::show_error(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
    // Plain text, so characters such as < in the message show as themselves and are not read as
    // markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::size_t SystemDialogs::ask(QWidget* parent, const Question& question) {
    // The box is owned here and deleted on return; answer_of turns the clicked button into the
    // answer index.
    const std::unique_ptr<QMessageBox> box(build_question_box(parent, question));
    box->exec();
    return answer_of(*box, question, box->clickedButton());
}

void SystemDialogs::show_text(QWidget* parent, const TextDialogContent& content) {
    build_text_dialog(parent, content)->show();
}

}  // namespace vantiro::gui
