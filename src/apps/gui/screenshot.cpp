// Renders the main window after a sample conversion into PNGs for the documentation, once in
// English and once in German:
//   vantiro_screenshot <sample input> <english.png> <german.png>
// Run it with QT_QPA_PLATFORM=offscreen to need no display; the window then stands on a screen
// of 1600 × 1000 and opens at its default size.
#include <iostream>
#include <memory>
#include <string>

#include <QApplication>
#include <QFile>
#include <QPixmap>
#include <QSettings>
#include <QTemporaryDir>

#include "gui/app_locations.hpp"
#include "gui/converter_app.hpp"
#include "gui/qt_text.hpp"
#include "gui/window_settings.hpp"

namespace {

// Nobody answers dialogs here: an error ends the run instead of waiting for a click.
class UnattendedDialogs final : public vantiro::gui::Dialogs {
public:
    bool failed = false;

    QString open_path(QWidget*, const QString&, const QString&) override { return {}; }
    QString save_path(QWidget*, const QString&, const QString&) override { return {}; }
    void show_error(QWidget*, const QString&, const QString& message) override {
        std::cerr << "vantiro_screenshot: " << message.toStdString() << "\n";
        failed = true;
    }
    // Several blocks are merged; nothing unsaved is asked about in a fresh window.
    std::size_t ask(QWidget*, const vantiro::gui::Question& question) override {
        return question.default_choice;
    }
    void show_text(QWidget*, const vantiro::gui::TextDialogContent&) override {}
};

// One picture of the window in `language` after converting `sample`; false on failure.
bool render(const QString& sample, const QString& picture, const std::string& language) {
    // A fresh settings folder keeps the picture independent of the user's settings.
    const QTemporaryDir settings_dir;
    if (!settings_dir.isValid()) {
        std::cerr << "vantiro_screenshot: cannot create a temporary folder\n";
        return false;
    }
    const std::filesystem::path runtime_root = vantiro::gui::qstring_to_path(settings_dir.path());
    vantiro::gui::WindowSettings settings;
    settings.language = language;
    vantiro::gui::write_settings_file(runtime_root / vantiro::gui::SETTINGS_FILENAME,
                                      vantiro::gui::settings_to_json(settings));

    UnattendedDialogs dialogs;
    vantiro::gui::AppLocations locations = vantiro::gui::locations_for_executable_dir(
        vantiro::gui::qstring_to_path(QCoreApplication::applicationDirPath()));
    locations.runtime_root = runtime_root;
    vantiro::gui::ConverterApp window(
        dialogs, locations, nullptr,
        std::make_unique<QSettings>(settings_dir.filePath("window_state.ini"), QSettings::IniFormat));
    window.show();
    window.open_path(sample);
    window.wait_for_work();
    window.convert();
    window.wait_for_work();
    if (dialogs.failed) {
        return false;
    }
    QApplication::processEvents();
    if (!window.grab().save(picture, "PNG")) {
        std::cerr << "vantiro_screenshot: cannot write " << picture.toStdString() << "\n";
        return false;
    }
    return true;
}

// Qt's offscreen screen is 800 × 600, where the window would open smaller than it does on a
// desktop: a screen of 1600 × 1000 takes its place, described in a file of `folder`.
void use_desktop_sized_offscreen_screen(const QTemporaryDir& folder) {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen" || !folder.isValid()) {
        return;
    }
    QFile config(folder.filePath("screen.json"));
    if (!config.open(QIODevice::WriteOnly)) {
        return;
    }
    config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,)"
                 R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: vantiro_screenshot <sample input> <english.png> <german.png>\n";
        return 2;
    }
    const QTemporaryDir platform_folder;
    use_desktop_sized_offscreen_screen(platform_folder);
    int qt_argc = 1;
    char* qt_argv[] = {argv[0], nullptr};
    QApplication application(qt_argc, qt_argv);
    const QString sample = QString::fromLocal8Bit(argv[1]);
    const bool rendered = render(sample, QString::fromLocal8Bit(argv[2]), "en") &&
                          render(sample, QString::fromLocal8Bit(argv[3]), "de");
    return rendered ? 0 : 1;
}
