#pragma once
// Every dialog the window opens goes through this interface, so that tests can answer them.

#include <cstddef>

#include <QString>

#include "gui/session/ports.hpp"

class QWidget;

namespace vantiro::gui {

struct TextDialogContent {
    QString title;
    QString body;
    QString link;  // shown as a clickable line when not empty
    QString ok_label;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen file, or an empty text when the user cancels. `filters` uses Qt's
    // "Name (*.a *.b);;Other (*)" form; the dialog starts in `directory` (may be empty).
    virtual QString open_path(QWidget* parent, const QString& filters,
                              const QString& directory) = 0;
    // The chosen file with `default_suffix` added when the typed name has no extension, or an
    // empty text when the user cancels. The dialog proposes `proposed_path` (may be empty).
    virtual QString save_path(QWidget* parent, const QString& default_suffix,
                              const QString& proposed_path) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& message) = 0;
    // The index of the chosen answer; closing the question gives its cancel_choice.
    virtual std::size_t ask(QWidget* parent, const Question& question) = 0;
    // Shows the dialog and returns at once; the dialog blocks input to the other windows.
    virtual void show_text(QWidget* parent, const TextDialogContent& content) = 0;
};

}  // namespace vantiro::gui
