#pragma once
// The real dialogs: the platform's file dialogs and Qt message boxes.

#include "gui/dialogs.hpp"

namespace vantiro::gui {

class SystemDialogs final : public Dialogs {
public:
    QString open_path(QWidget* parent, const QString& filters,
                      const QString& directory) override;
    QString save_path(QWidget* parent, const QString& default_suffix,
                      const QString& proposed_path) override;
    void show_error(QWidget* parent, const QString& title, const QString& message) override;
    Answer ask_yes_no_cancel(QWidget* parent, const QString& title,
                             const QString& question) override;
    void show_text(QWidget* parent, const TextDialogContent& content) override;
};

}  // namespace vantiro::gui
