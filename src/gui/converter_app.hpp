#pragma once
// The main window: menus, header with logo, selectors and buttons, input and output panes, the
// list below them and a status line. It lays these out, keeps the settings file and what it
// remembers between runs, and forwards the user's actions to its ConverterSession, whose rules
// decide what happens; it shows what the session tells it.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QFont>
#include <QMainWindow>
#include <QPixmap>
#include <QSettings>  // complete, for the default argument of the constructor
#include <nlohmann/json.hpp>

#include "core/skipped_lines.hpp"
#include "gui/app_locations.hpp"
#include "gui/dialogs.hpp"
#include "gui/session/converter_session.hpp"
#include "gui/text_files.hpp"
#include "gui/tool_tip.hpp"
#include "i18n/strings.hpp"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QShowEvent;
class QSplitter;
class QTimer;

namespace vantiro::gui {

class BackgroundWork;
class ColumnRuler;
class Pane;
class QtTranslations;
class SkippedLinesPanel;

class ConverterApp final : public QMainWindow, private WindowView, private SessionDialogs {
public:
    // Reads the settings from `locations.runtime_root` and builds the window. Every dialog goes
    // through `dialogs`, which must outlive the window. `window_state` keeps what the window
    // remembers beyond the settings file (size, divider, recent files, last folder, archive
    // form); without it, Qt's settings store of the user.
    ConverterApp(Dialogs& dialogs, AppLocations locations, QWidget* parent = nullptr,
                 std::unique_ptr<QSettings> window_state = nullptr);
    ~ConverterApp() override;

    // Menu and button actions.
    void set_language(std::string_view code);
    void open_file();
    void open_path(const QString& path);  // the open action after the file is chosen
    void save_output();
    void show_help();
    void show_about();
    void convert();
    void validate();
    void swap_input_output();

    // Open, save, convert, validate and swap run on a worker thread; while one runs the
    // controls are disabled and Cancel (or Escape) stops it, leaving both panes as they were.
    bool busy() const;
    void cancel_work();
    // Lets the event loop run until the work has ended; gives whether it has.
    bool wait_for_work(int timeout_ms = 120000);

    void _show_text_dialog(const QString& title, const QString& body, const QString& link = {});
    void _save_settings();
    void _refresh_texts();

    // The window's state.
    const ConverterSession& session() const { return *session_; }
    const std::string& language() const { return session_->language(); }
    const i18n::StringSet& strings() const { return session_->strings(); }
    bool include_provisional_with_number() const { return session_->options().include_provisional_with_number; }
    bool archive() const { return session_->options().archive; }
    std::optional<QString> current_path() const;
    std::string current_filename() const { return session_->current_filename(); }
    const std::filesystem::path& settings_path() const { return settings_path_; }
    const nlohmann::ordered_json& settings() const { return settings_; }
    const AppLocations& locations() const { return locations_; }
    // Whether Qt's own texts (standard buttons, file dialogs, context menus) are in the
    // window's language.
    bool qt_texts_translated() const { return qt_texts_translated_; }
    // The input lines the last conversion skipped or changed.
    const SkippedLines& skipped_lines() const { return session_->skipped_lines(); }
    bool output_unsaved() const { return session_->output_unsaved(); }

    // The selectors' values by name; setting one is not a user's choice and writes no settings.
    std::string source_format() const;
    std::string target_format() const;
    std::string engine() const;
    void set_source_format(std::string_view value);
    void set_target_format(std::string_view value);

    std::string input_text() const;   // the pane's text followed by one LF
    std::string output_text() const;  // the pane's text followed by one LF
    void set_input_text(std::string_view text);
    void set_output_text(std::string_view text);
    std::string status_text() const;
    void set_status(std::string_view text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Menus {
        QMenu* file = nullptr;
        QMenu* settings = nullptr;
        QMenu* help = nullptr;
        QMenu* language = nullptr;
        QMenu* provisional = nullptr;
        QMenu* recent = nullptr;
        QAction* open = nullptr;
        QAction* save = nullptr;
        QAction* exit = nullptr;
        QAction* german = nullptr;
        QAction* english = nullptr;
        QAction* provisional_with_number = nullptr;
        QAction* archive = nullptr;
        QAction* help_contents = nullptr;
        QAction* about = nullptr;
    };

    struct Widgets {
        QLabel* title = nullptr;
        QLabel* source_label = nullptr;
        QLabel* target_label = nullptr;
        QLabel* engine_label = nullptr;
        QLabel* input_label = nullptr;
        QLabel* output_label = nullptr;
        QLabel* input_note = nullptr;  // says when the pane shows a large text read-only
        QLabel* output_note = nullptr;
        QComboBox* source = nullptr;
        QComboBox* target = nullptr;
        QComboBox* engine = nullptr;
        QPushButton* open = nullptr;
        QPushButton* convert = nullptr;
        QPushButton* swap = nullptr;
        QPushButton* validate = nullptr;
        QPushButton* save = nullptr;
        QPushButton* cancel = nullptr;
        QWidget* control_row = nullptr;
        QSplitter* panes = nullptr;
        QSplitter* panes_and_list = nullptr;
        ColumnRuler* input_ruler = nullptr;
        ColumnRuler* output_ruler = nullptr;
        SkippedLinesPanel* listed = nullptr;
        Pane* input = nullptr;
        Pane* output = nullptr;
        QLabel* status = nullptr;
    };

    // WindowView: what the session shows through the window.
    std::shared_ptr<const PaneReading> read_pane(PaneId pane) const override;
    bool pane_blank(PaneId pane) const override;
    std::shared_ptr<ShownText> prepare(PaneId pane, std::shared_ptr<const std::string> content) const override;
    void show_in_pane(PaneId pane, std::shared_ptr<ShownText> text) override;
    void show_status(const std::string& text) override;
    void show_list(const ListedLines& list) override;
    void state_changed() override;
    void file_opened(const std::filesystem::path& path) override;
    void file_saved(const std::filesystem::path& path) override;
    void selection_swapped() override;

    // SessionDialogs: the session's questions in the window's dialogs.
    std::size_t ask(const Question& question) override;
    std::optional<std::filesystem::path> ask_save_path(std::string_view suffix,
                                                       std::string_view proposed_name) override;
    void show_error(const std::string& message) override;

    // Building the window (converter_app_layout.cpp).
    void set_window_icons();
    void build_menus();
    void build_layout();
    QWidget* build_header();
    QWidget* build_control_row();
    QWidget* build_panes();
    void connect_settings_triggers();
    void add_shortcuts_and_drops();
    void attach_tool_tips();
    void label_controls();
    Pane& pane(PaneId pane) const;
    // The selection the selectors show, as the user left them.
    Selection shown_selection() const;
    void show_selection(const Selection& selection);
    void update_pane_notes();
    void update_rulers();
    void go_to_input_line(std::size_t line_number);

    // While work runs (converter_app_work.cpp).
    void work_started();
    void work_ended(bool cancelled);
    void set_controls_enabled(bool enabled);
    void show_progress();

    // What the window remembers in window_state_ (converter_app_state.cpp).
    QSize first_size() const;
    void restore_window_state();
    void save_window_state();
    void remember_recent_file(const QString& path);
    void rebuild_recent_menu();
    QString last_folder() const;
    void remember_folder(const QString& file_path);
    void fit_minimum_size();
    void fit_into_screen();

    Dialogs& dialogs_;
    AppLocations locations_;
    std::filesystem::path settings_path_;
    nlohmann::ordered_json settings_;
    bool qt_texts_translated_ = false;
    bool shown_before_ = false;
    std::unique_ptr<QSettings> window_state_;
    std::unique_ptr<QtTranslations> qt_translations_;
    UserFiles files_;
    BackgroundWork* work_ = nullptr;
    std::unique_ptr<ConverterSession> session_;
    QTimer* progress_timer_ = nullptr;
    std::string status_before_work_;
    // The panes' font, read by the worker threads that prepare texts for the panes.
    QFont input_font_;
    QFont output_font_;
    QPixmap icon_image_;
    Menus menus_;
    Widgets widgets_;
    std::array<std::unique_ptr<ToolTip>, 6> tool_tips_;
};

}  // namespace vantiro::gui
