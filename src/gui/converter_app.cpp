// Start sequence, settings, language, closing and the window's state accessors.
#include "gui/converter_app.hpp"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "core/pipeline.hpp"
#include "gui/app_identity.hpp"
#include "gui/background_work.hpp"
#include "gui/pane.hpp"
#include "gui/qt_text.hpp"
#include "gui/qt_translations.hpp"
#include "gui/window_settings.hpp"
#include "i18n/language.hpp"

namespace vantiro::gui {

namespace {

// Qt's "Windows" style is the nearest to the classic bevelled look; without it the
// platform's default style stays.
void use_classic_style() {
    (void)QApplication::setStyle(QStringLiteral("Windows"));
}

}  // namespace

// The initialisers run in declaration order, so settings_path_ is built from locations_ after it
// has taken the moved value. Without a window_state, a QSettings store is made from the
// organisation and application names given here. The background work calls work_started and
// work_ended on this window. It is a child of the window and is handed to the session as its jobs
// port.
ConverterApp::ConverterApp(Dialogs& dialogs, AppLocations locations, QWidget* parent,
                           std::unique_ptr<QSettings> window_state)
    : QMainWindow(parent),
      dialogs_(dialogs),
      locations_(std::move(locations)),
      settings_path_(locations_.runtime_root / SETTINGS_FILENAME),
      window_state_(window_state ? std::move(window_state)
                                 : std::make_unique<QSettings>(QStringLiteral("Vantiro"),
                                                               QStringLiteral("vantiro_gui"))),
      qt_translations_(std::make_unique<QtTranslations>()),
      work_(new BackgroundWork([this] { work_started(); }, [this](bool cancelled) { work_ended(cancelled); },
                               this)),
      progress_timer_(new QTimer(this)) {
    set_application_identity(VERSION);
    // The settings file is read before anything is built, so the session starts with the saved
    // language, selection and option. settings_from_json falls back to i18n::default_language()
    // when the file gives none.
    settings_ = read_settings_file(settings_path_);
    const WindowSettings saved = settings_from_json(settings_, i18n::default_language());
    // The session must exist before the layout is built, because build_control_row and the menus
    // read its selection and options. The window serves as both its view and its dialogs.
    session_ = std::make_unique<ConverterSession>(
        SessionSetup{
            .language = saved.language,
            .selection = selection_named(saved.source_format, saved.target_format, saved.engine),
            .options = {.include_provisional_with_number = saved.include_provisional_with_number},
            .project_root = locations_.project_root,
            .toolkit = locations_.reference_toolkit,
        },
        SessionPorts{.view = *this, .dialogs = *this, .jobs = *work_, .files = files_});

    // A first title only: _refresh_texts below replaces it with the session's window_title.
    setWindowTitle(to_qstring(strings()["title"]));
    set_window_icons();
    use_classic_style();
    // The menus and selectors must exist before connect_settings_triggers connects to them and
    // before _refresh_texts labels them.
    build_menus();
    build_layout();
    restore_window_state();
    connect_settings_triggers();
    add_shortcuts_and_drops();
    connect(progress_timer_, &QTimer::timeout, this, [this] { show_progress(); });
    rebuild_recent_menu();
    // The widgets were created with empty texts. This call fills every label, menu entry, tool tip
    // and the status line in the session's language.
    _refresh_texts();
    state_changed();
    widgets_.input->setFocus();  // ready for pasting
}

// work_ is a child of the window, but Qt would delete children only after this destructor has run.
// Deleting a child removes it from its parent, so Qt does not delete it a second time.
ConverterApp::~ConverterApp() {
    delete work_;  // stops a running job before the window it reports to goes
    work_ = nullptr;
}

void ConverterApp::set_language(std::string_view code) {
    session_->set_language(code);
    _refresh_texts();
    _save_settings();
}

// settings_ is replaced only when the write succeeds, so settings() keeps matching what was last
// read from or written to the file.
void ConverterApp::_save_settings() {
    const Selection& selection = session_->selection();
    const nlohmann::ordered_json current = settings_to_json(WindowSettings{
        .language = language(),
        .include_provisional_with_number = include_provisional_with_number(),
        .source_format = std::string(source_name(selection.source)),
        .target_format = std::string(selection.target.name()),
        .engine = std::string(engine_name(selection.engine)),
    });
    if (write_settings_file(settings_path_, current)) {
        settings_ = current;
    }
}

// Any running job is stopped and awaited first, so no result arrives after the close. If the
// session refuses to close, the event is ignored and neither the settings nor the window state are
// written.
void ConverterApp::closeEvent(QCloseEvent* event) {
    cancel_work();
    wait_for_work();
    if (!session_->may_close()) {
        event->ignore();
        return;
    }
    _save_settings();
    save_window_state();
    event->accept();
}

// The minimum size is fitted on every show. Fitting into the screen happens once, on the first
// show only.
void ConverterApp::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fit_minimum_size();
    if (!shown_before_) {
        shown_before_ = true;
        fit_into_screen();
    }
}

std::optional<QString> ConverterApp::current_path() const {
    const std::optional<std::filesystem::path>& path = session_->current_path();
    return path ? std::optional<QString>(path_to_qstring(*path)) : std::nullopt;
}

std::string ConverterApp::source_format() const {
    return std::string(source_name(session_->selection().source));
}

std::string ConverterApp::target_format() const {
    return std::string(session_->selection().target.name());
}

std::string ConverterApp::engine() const {
    return std::string(engine_name(session_->selection().engine));
}

// A name that is neither SOURCE_AUTO nor a known format leaves the selection as it is, and
// session_->select is not called.
void ConverterApp::set_source_format(std::string_view value) {
    Selection selection = session_->selection();
    if (value == SOURCE_AUTO || format_named(value)) {
        selection.source = format_named(value);
        session_->select(selection);
    }
}

// Unknown target names are ignored.
void ConverterApp::set_target_format(std::string_view value) {
    Selection selection = session_->selection();
    if (const std::optional<Format> target = format_named(value)) {
        selection.target = *target;
        session_->select(selection);
    }
}

std::string ConverterApp::input_text() const {
    return widgets_.input->read();
}

std::string ConverterApp::output_text() const {
    return widgets_.output->read();
}

// Only the input text refreshes the rulers as well as the notes. The output setter refreshes the
// notes only.
void ConverterApp::set_input_text(std::string_view text) {
    widgets_.input->write(text);
    update_pane_notes();
    update_rulers();
}

void ConverterApp::set_output_text(std::string_view text) {
    widgets_.output->write(text);
    update_pane_notes();
}

std::string ConverterApp::status_text() const {
    return to_utf8(widgets_.status->text());
}

void ConverterApp::set_status(std::string_view text) {
    widgets_.status->setText(to_qstring(text));
}

}  // namespace vantiro::gui
