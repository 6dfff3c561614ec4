// The open and save actions and the help and about dialogs.
#include "gui/converter_app.hpp"

#include <memory>
#include <optional>
#include <string>

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "core/formats.hpp"
#include "gui/background_work.hpp"
#include "gui/choices.hpp"
#include "gui/qt_text.hpp"
#include "gui/skipped_lines_panel.hpp"
#include "gui/text_files.hpp"
#include "gui/text_pane.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

// The second filter uses "*.*", so files without a dot in their name are not listed under it.
const QString OPEN_FILTERS =
    QStringLiteral("Astrometry (*.obs *.txt *.xml *.psv *.mpc);;All files (*.*)");

// The extension a saved file of the format named `format` takes.
QString suffix_for_format(std::string_view format) {
    // Any name that format_named does not know, or a format that is neither ADES XML nor PSV,
    // gives "txt".
    const std::optional<Format> named = format_named(format);
    if (named && named->is_ades_xml()) {
        return QStringLiteral("xml");
    }
    if (named && named->is_ades_psv()) {
        return QStringLiteral("psv");
    }
    return QStringLiteral("txt");
}

}  // namespace

// An empty path means the dialog was cancelled. Nothing runs while other work is busy.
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
    if (busy()) {
        return;
    }
    // The file's size is recorded before the work starts.
    input_bytes_ = static_cast<std::size_t>(QFileInfo(path).size());
    // The worker reads the file, checks for cancellation, detects the format from the text and the
    // file name, and builds the pane's document in the captured font. The returned function then
    // installs all of it.
    run_in_background([this, path, filename = to_utf8(QFileInfo(path).fileName()),
                       font = widgets_.input->font()](
                          WorkProgress& progress) -> std::function<void()> {
        auto text = std::make_shared<const std::string>(read_text_file(path));
        progress.check_cancelled();
        std::string detected(detect_input_format(*text, filename).name());
        // std::function needs a copyable callable, so the move-only document travels inside a
        // shared_ptr.
        auto document = std::make_shared<std::unique_ptr<QTextDocument>>(
            make_pane_document(*text, font));
        return [this, path, document, text, detected = std::move(detected)] {
            open_document(path, std::move(*document), text, detected);
        };
    });
}

void ConverterApp::open_document(const QString& path, std::unique_ptr<QTextDocument> document,
                                 std::shared_ptr<const std::string> text,
                                 const std::string& detected) {
    // The file's own text is kept as the cached input. Because the connection below is made to
    // each newly installed document, any edit drops the cache.
    current_path_ = path;
    install_pane_document(*widgets_.input, std::move(document));
    input_cache_ = std::move(text);
    // Any edit of the pane makes its content the input again.
    connect(widgets_.input->document(), &QTextDocument::contentsChanged, this,
            [this] { input_cache_.reset(); });
    // A detected name that is not also a target name leaves the source on SOURCE_AUTO.
    set_source_format(is_target(detected) ? detected : std::string(SOURCE_AUTO));
    set_status(current_filename() + ": " + detected);
    remember_recent_file(path);
    update_title();
    update_ruler();
}

void ConverterApp::save_output() {
    if (busy()) {
        return;
    }
    const QString proposal = proposed_save_path();
    const QString path = dialogs_.save_path(this, suffix_for_format(target_format()), proposal);
    if (path.isEmpty()) {
        return;
    }
    // The whole result when the pane shows only its start, else what the pane holds.
    QString content = full_output_ ? QString() : pane_content(*widgets_.output);
    input_bytes_ = 0;
    run_in_background([this, path, content = std::move(content), full = full_output_](
                          WorkProgress& /*progress*/) mutable -> std::function<void()> {
        write_output_file(path, full ? *full : pane_text_from_content(content));
        // Releases the copied pane text as soon as the worker has written it.
        content = QString();
        return [this, path] {
            output_unsaved_ = false;
            remember_folder(path);
            update_title();
            set_status(to_utf8(path));
        };
    });
}

// The output is trimmed on the right and then given exactly one LF, so "abc  \n\n" is written as
// "abc\n".
void ConverterApp::write_output_file(const QString& path, std::string_view output) {
    std::string text(text::trim_right(output));
    text += '\n';
    write_utf8_file(path, text);
}

// The opened file's name with the target's extension, in the last folder used.
QString ConverterApp::proposed_save_path() const {
    const QString suffix = suffix_for_format(target_format());
    // For "/data/run.2.obs" with target ADES XML and last folder "/out", the result is
    // "/out/run.2.xml". completeBaseName drops only the last suffix. With no file opened, the base
    // is "output", and with no last folder the bare name is returned.
    const QString base = current_path_ ? QFileInfo(*current_path_).completeBaseName()
                                       : QStringLiteral("output");
    const QString name = base + QLatin1Char('.') + suffix;
    const QString folder = last_folder();
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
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
