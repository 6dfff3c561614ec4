#pragma once
// The main window: menus, header with logo, selectors and buttons, input and output panes and
// a status line; the actions that work on them; the settings file beside the executable.

#include <array>
#include <exception>
#include <functional>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QMainWindow>
#include <QPixmap>
#include <QSettings>  // complete, for the default argument of the constructor
#include <nlohmann/json.hpp>

#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/skipped_lines.hpp"
#include "gui/app_locations.hpp"
#include "gui/dialogs.hpp"
#include "gui/tool_tip.hpp"
#include "i18n/strings.hpp"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QSplitter;
class QTextDocument;
class QTimer;

namespace vantiro::gui {

class BackgroundWork;
class ColumnRuler;
class QtTranslations;
class SkippedLinesPanel;
class WorkProgress;

class ConverterApp final : public QMainWindow {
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

    // Open, save, convert and validate run on a worker thread; while one runs the controls are
    // disabled and Cancel (or Escape) stops it, leaving both panes as they were.
    bool busy() const;
    void cancel_work();
    // Lets the event loop run until the work has ended; gives whether it has.
    bool wait_for_work(int timeout_ms = 120000);

    // "merge", "separate", or nothing when the user cancels.
    std::optional<std::string> _choose_block_mode(std::string_view text,
                                                  std::string_view source_format,
                                                  std::string_view filename);
    std::string _iau_convert_text(std::string_view text, std::string_view target_format,
                                  std::string_view source_format,
                                  std::string_view block_mode = "merge");
    void _show_text_dialog(const QString& title, const QString& body, const QString& link = {});
    void _save_settings();
    void _refresh_texts();

    // The window's state, for the actions and the reference route.
    const std::string& language() const { return language_; }
    const i18n::StringSet& strings() const { return *strings_; }
    bool include_provisional_with_number() const { return include_provisional_with_number_; }
    const std::optional<QString>& current_path() const { return current_path_; }
    std::string current_filename() const;  // final component of current_path, or empty
    const std::filesystem::path& settings_path() const { return settings_path_; }
    const nlohmann::ordered_json& settings() const { return settings_; }
    const AppLocations& locations() const { return locations_; }
    bool archive() const { return archive_; }
    // Whether Qt's own texts (standard buttons, file dialogs, context menus) are in the
    // window's language.
    bool qt_texts_translated() const;
    // The input lines the last conversion skipped or changed.
    const SkippedLines& skipped_lines() const { return skipped_lines_; }
    bool output_unsaved() const { return output_unsaved_; }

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
        ColumnRuler* ruler = nullptr;
        SkippedLinesPanel* skipped = nullptr;
        QPlainTextEdit* input = nullptr;
        QPlainTextEdit* output = nullptr;
        QLabel* status = nullptr;
    };

    void set_window_icons();
    void build_menus();
    void build_layout(const std::string& source, const std::string& target,
                      const std::string& engine);
    QWidget* build_header();
    QWidget* build_control_row(const std::string& source, const std::string& target,
                               const std::string& engine);
    QWidget* build_panes();
    void connect_settings_triggers();
    void add_shortcuts_and_drops();
    void attach_tool_tips();
    void show_error(std::string_view message);
    std::optional<BlockMode> ask_block_mode(std::size_t count);
    void show_failure(std::exception_ptr failure);

    // Background work (converter_app_work.cpp).
    using Job = std::function<std::function<void()>(WorkProgress&)>;
    void run_in_background(Job job);
    void end_of_work(bool cancelled);
    void set_controls_enabled(bool enabled);
    void show_progress();
    // The request the selectors and settings make.
    ConversionRequest conversion_request() const;
    void convert_examined(std::shared_ptr<const std::string> input, std::shared_ptr<const ExaminedInput> examined,
                          ConversionRequest request);
    void show_conversion_result(std::unique_ptr<QTextDocument> output, SkippedLines skipped,
                                std::shared_ptr<const std::string> full_output);
    void open_document(const QString& path, std::unique_ptr<QTextDocument> document,
                       std::shared_ptr<const std::string> text, const std::string& detected);

    // What the window remembers in window_state_ (converter_app_state.cpp).
    void restore_window_state();
    void save_window_state();
    void remember_recent_file(const QString& path);
    void rebuild_recent_menu();
    QString last_folder() const;
    void remember_folder(const QString& file_path);
    QString proposed_save_path() const;
    static void write_output_file(const QString& path, std::string_view output);
    void fit_minimum_size();
    void update_title();
    void update_ruler();
    bool confirm_close();

    Dialogs& dialogs_;
    AppLocations locations_;
    std::filesystem::path settings_path_;
    nlohmann::ordered_json settings_;
    std::string language_;
    const i18n::StringSet* strings_ = nullptr;
    bool include_provisional_with_number_ = true;
    bool archive_ = false;
    bool qt_texts_translated_ = false;
    bool output_unsaved_ = false;
    std::optional<QString> current_path_;
    SkippedLines skipped_lines_;
    // The whole conversion result while the output pane shows only its start (output_preview).
    std::shared_ptr<const std::string> full_output_;
    // The opened file's text while the input pane holds it unchanged.
    std::shared_ptr<const std::string> input_cache_;
    std::unique_ptr<QSettings> window_state_;
    std::unique_ptr<QtTranslations> qt_translations_;
    BackgroundWork* work_ = nullptr;
    QTimer* progress_timer_ = nullptr;
    std::string status_before_work_;
    std::size_t input_bytes_ = 0;  // of the running job's input, for its percentage
    QPixmap icon_image_;
    Menus menus_;
    Widgets widgets_;
    std::array<std::unique_ptr<ToolTip>, 6> tool_tips_;
};

}  // namespace vantiro::gui
