#include "gui/system_dialogs.hpp"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

void SystemDialogs::show_error(QWidget* parent, const QString& title, const QString& message) {
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer SystemDialogs::ask_yes_no_cancel(QWidget* parent, const QString& title,
                                        const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

void SystemDialogs::show_text(QWidget* parent, const TextDialogContent& content) {
    build_text_dialog(parent, content)->show();
}

}  // namespace vantiro::gui
