#pragma once
// The help and about dialog: a body text, an optional link line and an OK button.

#include "gui/dialogs.hpp"

class QDialog;

namespace vantiro::gui {

// A fixed-size dialog owned by `parent`, modal for the whole application and deleted when
// closed. The caller shows it.
QDialog* build_text_dialog(QWidget* parent, const TextDialogContent& content);

}  // namespace vantiro::gui
