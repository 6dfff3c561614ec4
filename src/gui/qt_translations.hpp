#pragma once
// Qt's own texts (standard buttons, file dialogs, the text panes' context menu, shortcut
// names) in the window's language, from the translations Qt ships.

#include <memory>
#include <string_view>

class QTranslator;

namespace vantiro::gui {

class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();  // removes its translator from the application
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Installs Qt's translation for `language` ("de"), or none for English. Gives whether Qt's
    // texts are now in that language (false when its translation is not installed).
    bool use(std::string_view language);

private:
    std::unique_ptr<QTranslator> translator_;
    bool installed_ = false;
};

}  // namespace vantiro::gui
