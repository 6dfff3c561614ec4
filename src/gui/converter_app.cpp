// Start sequence, settings, language and the window's state accessors.
#include "gui/converter_app.hpp"

#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include "core/pipeline.hpp"
#include "gui/app_identity.hpp"
#include "gui/background_work.hpp"
#include "gui/column_ruler.hpp"
#include "gui/qt_translations.hpp"
#include "gui/skipped_lines_panel.hpp"
#include "gui/qt_text.hpp"
#include "gui/pane.hpp"
#include "gui/window_settings.hpp"
#include "i18n/language.hpp"

namespace vantiro::gui {

namespace {

constexpr int INITIAL_WIDTH = 1180;
constexpr int INITIAL_HEIGHT = 760;

// Qt's "Windows" style is the nearest to the classic bevelled look; without it the
// platform's default style stays.
void use_classic_style() {
    (void)QApplication::setStyle(QStringLiteral("Windows"));
}

void select_value(QComboBox& selector, std::string_view value) {
    const int index = selector.findText(to_qstring(value));
    if (index >= 0) {
        selector.setCurrentIndex(index);
    }
}

}  // namespace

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
      work_(new BackgroundWork([this](bool cancelled) { end_of_work(cancelled); }, this)),
      progress_timer_(new QTimer(this)) {
    set_application_identity(VERSION);
    settings_ = read_settings_file(settings_path_);
    const WindowSettings saved = settings_from_json(settings_, i18n::default_language());
    language_ = saved.language;
    include_provisional_with_number_ = saved.include_provisional_with_number;
    strings_ = &i18n::get_strings(language_);

    setWindowTitle(to_qstring(strings()["title"]));
    resize(INITIAL_WIDTH, INITIAL_HEIGHT);
    set_window_icons();
    use_classic_style();
    build_menus();
    build_layout(saved.source_format, saved.target_format, saved.engine);
    restore_window_state();
    menus_.archive->setChecked(archive_);
    connect_settings_triggers();
    add_shortcuts_and_drops();
    connect(progress_timer_, &QTimer::timeout, this, [this] { show_progress(); });
    rebuild_recent_menu();
    _refresh_texts();
    update_ruler();
    widgets_.input->setFocus();  // ready for pasting
}

ConverterApp::~ConverterApp() {
    delete work_;  // stops a running job before the window it reports to goes
    work_ = nullptr;
}

void ConverterApp::set_language(std::string_view code) {
    language_ = code == "de" ? "de" : "en";
    _refresh_texts();
    _save_settings();
}

bool ConverterApp::qt_texts_translated() const {
    return qt_texts_translated_;
}

void ConverterApp::_save_settings() {
    const nlohmann::ordered_json current = settings_to_json(WindowSettings{
        .language = language_,
        .include_provisional_with_number = include_provisional_with_number_,
        .source_format = source_format(),
        .target_format = target_format(),
        .engine = engine(),
    });
    if (write_settings_file(settings_path_, current)) {
        settings_ = current;
    }
}

void ConverterApp::closeEvent(QCloseEvent* event) {
    if (!confirm_close()) {
        event->ignore();
        return;
    }
    cancel_work();
    wait_for_work();
    _save_settings();
    save_window_state();
    event->accept();
}

void ConverterApp::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    fit_minimum_size();
}

std::string ConverterApp::current_filename() const {
    return current_path_ ? to_utf8(QFileInfo(*current_path_).fileName()) : std::string{};
}

std::string ConverterApp::source_format() const {
    return to_utf8(widgets_.source->currentText());
}

std::string ConverterApp::target_format() const {
    return to_utf8(widgets_.target->currentText());
}

std::string ConverterApp::engine() const {
    return to_utf8(widgets_.engine->currentText());
}

void ConverterApp::set_source_format(std::string_view value) {
    select_value(*widgets_.source, value);
}

void ConverterApp::set_target_format(std::string_view value) {
    select_value(*widgets_.target, value);
}

std::string ConverterApp::input_text() const {
    return widgets_.input->read();
}

std::string ConverterApp::output_text() const {
    return widgets_.output->read();
}

void ConverterApp::set_input_text(std::string_view text) {
    widgets_.input->write(text);
    update_pane_notes();
    update_ruler();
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

void ConverterApp::show_error(std::string_view message) {
    dialogs_.show_error(this, to_qstring(strings()["title"]), to_qstring(message));
}

}  // namespace vantiro::gui
