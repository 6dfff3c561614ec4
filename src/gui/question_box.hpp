#pragma once
// The message box of a question: its answers as buttons named by them, with mnemonics.

#include "gui/session/ports.hpp"

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace vantiro::gui {

// A new box owned by `parent`; the caller runs it (exec) and deletes it.
QMessageBox* build_question_box(QWidget* parent, const Question& question);

// The index of the answer whose button in a box built above is `clicked`, or the question's
// cancel choice when the box was closed without one.
std::size_t answer_of(const QMessageBox& box, const Question& question, const QAbstractButton* clicked);

}  // namespace vantiro::gui
