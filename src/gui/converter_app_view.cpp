// What the session shows and asks through the window: the panes, the status line, the list
// below the panes, the selectors, the title, and the dialogs.
#include "gui/converter_app.hpp"

#include <QComboBox>
#include <QFileInfo>

#include "gui/pane.hpp"
#include "gui/qt_text.hpp"
#include "gui/skipped_lines_panel.hpp"

namespace vantiro::gui {

// Every id other than PaneId::Input yields the output pane; the same rule picks the font in
// prepare().
Pane& ConverterApp::pane(PaneId pane) const {
    return pane == PaneId::Input ? *widgets_.input : *widgets_.output;
}

// Wraps the pane's snapshot in a shared PaneSnapshot and hands it back through the read-only
// PaneReading interface.
std::shared_ptr<const PaneReading> ConverterApp::read_pane(PaneId id) const {
    return std::make_shared<const PaneSnapshot>(pane(id).snapshot());
}

bool ConverterApp::pane_blank(PaneId id) const {
    return pane(id).blank();
}

// Runs on worker threads: reads only the fonts, which never change.
std::shared_ptr<ShownText> ConverterApp::prepare(PaneId id, std::shared_ptr<const std::string> content) const {
    // The content pointer is moved into the PreparedText, so the text itself is not copied here;
    // only the pane's font is read besides it.
    return std::make_shared<PreparedText>(std::move(content), id == PaneId::Input ? input_font_ : output_font_);
}

void ConverterApp::show_in_pane(PaneId id, std::shared_ptr<ShownText> text) {
    // Only a PreparedText, as made by prepare(), is shown; any other ShownText leaves the pane's
    // text as it is, yet the notes and rulers below are still updated.
    if (auto* prepared = dynamic_cast<PreparedText*>(text.get())) {
        pane(id).show_prepared(std::move(*prepared));
    }
    update_pane_notes();
    update_rulers();
}

void ConverterApp::show_status(const std::string& text) {
    set_status(text);
}

void ConverterApp::show_list(const ListedLines& list) {
    widgets_.listed->show_list(list, strings(), language());
}

// Brings the selectors, the title and the rulers back in line with the session after any change of
// its state.
void ConverterApp::state_changed() {
    show_selection(session_->selection());
    setWindowTitle(to_qstring(session_->window_title()));
    update_rulers();
}

void ConverterApp::file_opened(const std::filesystem::path& path) {
    remember_recent_file(path_to_qstring(path));
}

void ConverterApp::file_saved(const std::filesystem::path& path) {
    remember_folder(path_to_qstring(path));
}

// A swap changes the selection, so it is written to the settings at once.
void ConverterApp::selection_swapped() {
    _save_settings();
}

std::size_t ConverterApp::ask(const Question& question) {
    return dialogs_.ask(this, question);
}

// In the last folder used.
std::optional<std::filesystem::path> ConverterApp::ask_save_path(std::string_view suffix,
                                                                 std::string_view proposed_name) {
    // With no remembered folder the bare name is proposed; otherwise folder and name are joined,
    // so "/data" and "out.txt" propose "/data/out.txt".
    const QString folder = last_folder();
    const QString name = to_qstring(proposed_name);
    const QString path =
        dialogs_.save_path(this, to_qstring(suffix), folder.isEmpty() ? name : folder + QLatin1Char('/') + name);
    // An empty path from save_path means the user cancelled.
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return qstring_to_path(path);
}

void ConverterApp::show_error(const std::string& message) {
    dialogs_.show_error(this, to_qstring(strings()["title"]), to_qstring(message));
}

// Maps the three selectors' current texts back to a Selection through selection_named.
Selection ConverterApp::shown_selection() const {
    return selection_named(to_utf8(widgets_.source->currentText()), to_utf8(widgets_.target->currentText()),
                           to_utf8(widgets_.engine->currentText()));
}

void ConverterApp::show_selection(const Selection& selection) {
    // A name that is not among the selector's items (findText gives -1) leaves that selector's
    // current choice unchanged.
    const auto select_value = [](QComboBox& selector, std::string_view value) {
        const int index = selector.findText(to_qstring(value));
        if (index >= 0) {
            selector.setCurrentIndex(index);
        }
    };
    select_value(*widgets_.source, source_name(selection.source));
    select_value(*widgets_.target, selection.target.name());
    select_value(*widgets_.engine, engine_name(selection.engine));
}

// Focus goes to the input pane after the caret moves, so the line is both in sight and ready for
// keys.
void ConverterApp::go_to_input_line(std::size_t line_number) {
    widgets_.input->go_to_line(line_number);
    widgets_.input->setFocus();
}

}  // namespace vantiro::gui
