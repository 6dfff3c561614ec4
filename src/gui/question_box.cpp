/*
 * Builds a QMessageBox for a Question with one button per choice, tags each button with its choice
 * index in a dynamic property, and maps the clicked button back to that index. A single Mnemonics
 * object per box hands out letters in choice order, so later labels take whatever letters earlier
 * labels left free.
 */
#include "gui/question_box.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <QVariant>

#include "gui/mnemonics.hpp"
#include "gui/qt_text.hpp"

namespace vantiro::gui {

namespace {

constexpr const char* CHOICE_PROPERTY = "vantiro_choice";

// The roles put the answers where the platform puts Yes, No and Cancel.
QMessageBox::ButtonRole role_of(const Question& question, std::size_t choice) {
    // Cancel is checked first, so a choice that is both default and cancel gets RejectRole.
    if (choice == question.cancel_choice) {
        return QMessageBox::RejectRole;
    }
    return choice == question.default_choice ? QMessageBox::YesRole : QMessageBox::NoRole;
}

}  // namespace

QMessageBox* build_question_box(QWidget* parent, const Question& question) {
    auto* box = new QMessageBox(QMessageBox::Question, to_qstring(question.title), to_qstring(question.text),
                                QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    Mnemonics mnemonics;
    for (std::size_t choice = 0; choice < question.choices.size(); ++choice) {
        QPushButton* button =
            box->addButton(mnemonics.mark(to_qstring(question.choices[choice])), role_of(question, choice));
        button->setProperty(CHOICE_PROPERTY, QVariant::fromValue(static_cast<qulonglong>(choice)));
        if (choice == question.default_choice) {
            box->setDefaultButton(button);
        }
        if (choice == question.cancel_choice) {
            box->setEscapeButton(button);
        }
    }
    return box;
}

std::size_t answer_of(const QMessageBox& /*box*/, const Question& question, const QAbstractButton* clicked) {
    // A box closed without a button gives the cancel choice, as does a button that lacks the
    // property or carries an index outside the choices.
    if (clicked == nullptr) {
        return question.cancel_choice;
    }
    bool known = false;
    const qulonglong choice = clicked->property(CHOICE_PROPERTY).toULongLong(&known);
    return known && choice < question.choices.size() ? static_cast<std::size_t>(choice) : question.cancel_choice;
}

}  // namespace vantiro::gui
