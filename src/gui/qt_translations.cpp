/*
 * Owns one QTranslator for Qt's shipped qtbase translation and keeps it installed in the
 * application at most once. use removes any earlier installation before loading a new one, and the
 * destructor removes whatever is still installed.
 */
#include "gui/qt_translations.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "gui/qt_text.hpp"

namespace vantiro::gui {

QtTranslations::QtTranslations() : translator_(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations() {
    if (installed_) {
        QCoreApplication::removeTranslator(translator_.get());
    }
}

bool QtTranslations::use(std::string_view language) {
    // The old translation is removed first, so English or a failed load leaves Qt's texts in
    // English rather than in the former language.
    if (installed_) {
        QCoreApplication::removeTranslator(translator_.get());
        installed_ = false;
    }
    if (language == "en") {
        return true;  // Qt's own language
    }
    // qtbase_<language>.qm holds the texts of Qt's widgets and dialogs.
    const QLocale locale(to_qstring(language));
    if (!translator_->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    installed_ = QCoreApplication::installTranslator(translator_.get());
    return installed_;
}

}  // namespace vantiro::gui
