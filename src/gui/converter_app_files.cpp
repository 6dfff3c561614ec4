// The open and save actions and the help and about dialogs.
#include "gui/converter_app.hpp"

#include <string>

#include "core/formats.hpp"
#include "gui/choices.hpp"
#include "gui/qt_text.hpp"
#include "gui/text_files.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

const QString OPEN_FILTERS =
    QStringLiteral("Astrometry (*.obs *.txt *.xml *.psv *.mpc);;All files (*.*)");
const QString SAVE_DEFAULT_SUFFIX = QStringLiteral("txt");

}  // namespace

void ConverterApp::open_file() {
    const QString path = dialogs_.open_path(this, OPEN_FILTERS);
    if (!path.isEmpty()) {
        open_path(path);
    }
}

void ConverterApp::open_path(const QString& path) {
    try {
        const std::string text = read_utf8_file(path);
        current_path_ = path;
        set_input_text(text);
        const std::string filename = current_filename();
        const std::string detected = detect_format_text(text, filename);
        set_source_format(is_target(detected) ? detected : std::string(SOURCE_AUTO));
        set_status(filename + ": " + detected);
    } catch (const std::exception& error) {
        show_error(error.what());
    }
}

void ConverterApp::save_output() {
    const QString path = dialogs_.save_path(this, SAVE_DEFAULT_SUFFIX);
    if (path.isEmpty()) {
        return;
    }
    const std::string output = output_text();
    std::string content(text::trim_right(output));
    content += '\n';
    try {
        write_utf8_file(path, content);
    } catch (const std::exception& error) {
        show_error(error.what());
        return;
    }
    set_status(to_utf8(path));
}

void ConverterApp::show_help() {
    _show_text_dialog(to_qstring(strings()["help_contents"]), to_qstring(strings()["help_text"]));
}

void ConverterApp::show_about() {
    _show_text_dialog(to_qstring(strings()["about"]), to_qstring(strings()["about_text"]),
                      to_qstring(strings()["website"]));
}

void ConverterApp::_show_text_dialog(const QString& title, const QString& body,
                                     const QString& link) {
    dialogs_.show_text(this, TextDialogContent{
                                 .title = title,
                                 .body = body,
                                 .link = link,
                                 .ok_label = to_qstring(strings()["ok"]),
                             });
}

}  // namespace vantiro::gui
