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
    std::size_t ask(QWidget* parent, const Question& question) override;
    void show_text(QWidget* parent, const TextDialogContent& content) override;
};

}  // namespace vantiro::gui
