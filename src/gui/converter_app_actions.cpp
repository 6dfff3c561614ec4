// The menu and button actions: the session decides, the window asks for the file to open and
// shows the help and about texts.
#include "gui/converter_app.hpp"

#include <QtGlobal>

#include "core/pipeline.hpp"
#include "gui/qt_text.hpp"
#include "i18n/placeholders.hpp"

namespace vantiro::gui {

namespace {

const QString OPEN_FILTERS =
    QStringLiteral("Astrometry (*.obs *.dat *.mpc *.txt *.psv *.xml);;All files (*)");

}  // namespace

void ConverterApp::open_file() {
    if (busy()) {
        return;
    }
    const QString path = dialogs_.open_path(this, OPEN_FILTERS, last_folder());
    if (!path.isEmpty()) {
        open_path(path);
    }
}

void ConverterApp::open_path(const QString& path) {
    session_->open(qstring_to_path(path));
}

void ConverterApp::save_output() {
    session_->save();
}

void ConverterApp::convert() {
    session_->convert();
}

void ConverterApp::validate() {
    session_->validate();
}

void ConverterApp::swap_input_output() {
    session_->swap();
}

void ConverterApp::show_help() {
    _show_text_dialog(to_qstring(strings()["help_contents"]), to_qstring(strings()["help_text"]));
}

// The about text, then the program's version and the version of Qt it runs with.
void ConverterApp::show_about() {
    const std::string versions = i18n::fill_placeholder(
        i18n::fill_placeholder(strings()["about_version"], "version", VERSION), "qt", qVersion());
    _show_text_dialog(to_qstring(strings()["about"]), to_qstring(strings()["about_text"] + "\n\n" + versions),
                      to_qstring(strings()["website"]));
}

void ConverterApp::_show_text_dialog(const QString& title, const QString& body, const QString& link) {
    dialogs_.show_text(this, TextDialogContent{
                                 .title = title,
                                 .body = body,
                                 .link = link,
                                 .ok_label = to_qstring(strings()["ok"]),
                             });
}

}  // namespace vantiro::gui
