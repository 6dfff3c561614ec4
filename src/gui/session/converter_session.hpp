#pragma once
// The window's rules, free of any widget: which file is open, what the output pane holds and
// whether it is saved, the request the selectors make, which question comes before what, and
// the work each action hands to the background with what its result changes. The window lays
// out, forwards the user's actions here and shows what this tells it (see ports.hpp).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/iau_toolkit.hpp"
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "gui/session/choices.hpp"
#include "gui/session/ports.hpp"
#include "i18n/strings.hpp"

namespace vantiro::gui {

struct SessionPorts {
    WindowView& view;
    SessionDialogs& dialogs;
    JobRunner& jobs;
    const SessionFiles& files;
};

struct SessionSetup {
    std::string language = "en";
    Selection selection = {};
    ConversionOptions options = {};
    // The reference route works below it (see IauRouteRequest::project_root).
    std::filesystem::path project_root = {};
    IauToolkit toolkit = {};
};

// What the output pane holds.
enum class OutputKind {
    Empty,     // nothing yet, or cleared when another file was opened
    Result,    // a conversion's result
    Findings,  // a validation's findings
    Other,     // what a swap moved there, or what the user put there
};

class ConverterSession {
public:
    ConverterSession(SessionSetup setup, SessionPorts ports);

    // Language and texts.
    const std::string& language() const noexcept { return language_; }
    const i18n::StringSet& strings() const noexcept { return *strings_; }
    void set_language(std::string_view code);  // "de", else English

    // The selectors and options, and the request they make.
    const Selection& selection() const noexcept { return selection_; }
    void select(const Selection& selection);
    const ConversionOptions& options() const noexcept { return options_; }
    void set_options(const ConversionOptions& options) { options_ = options; }
    ConversionRequest request() const;

    // The opened file and what the panes hold.
    const std::optional<std::filesystem::path>& current_path() const noexcept { return current_path_; }
    std::string current_filename() const;  // its final component, or empty
    OutputKind output_kind() const noexcept { return output_kind_; }
    bool output_unsaved() const noexcept { return output_unsaved_; }
    // The format the input pane is taken to hold (the source selector's), and that of the
    // output pane; nothing where unknown.
    std::optional<Format> input_format() const noexcept { return selection_.source; }
    std::optional<Format> output_format() const noexcept { return output_format_; }
    // "* name – Vantiro": the file, and a mark while the output is unsaved.
    std::string window_title() const;
    // The input lines the last conversion skipped or changed.
    const SkippedLines& skipped_lines() const noexcept;
    const ListedLines& listed() const noexcept { return listed_; }

    // The actions. Each does nothing while work runs.
    void open(const std::filesystem::path& path);  // asks first when unsaved output would go
    void convert();
    void validate();  // asks first when unsaved output would go
    void swap();
    void save();
    // Whether the window may close now. Asks when unsaved output would go, and saves it at once
    // when the user wants it saved.
    bool may_close();
    // The user has edited the output pane.
    void output_edited();

    // "12,345 observations read, 40 %" for the running job, or nothing before it has read any.
    std::optional<std::string> progress_status(const WorkProgress& progress) const;

private:
    enum class UnsavedChoice { Save, Discard, Cancel };

    // Runs `then` once the user agrees to lose the output pane's content (or it needs no saving).
    void when_output_may_go(const std::string& question, std::function<void()> then);
    UnsavedChoice ask_unsaved(const std::string& question);
    // Asks where to save the output and saves it there; `then` follows a successful save.
    void save_then(std::function<void()> then);
    // The same on the GUI thread; gives whether the output was saved.
    bool save_now();
    // The files written: one, or one per XML document of the output.
    void output_saved(const std::vector<std::filesystem::path>& written);
    void read_file(const std::filesystem::path& path);
    void show_opened(const std::filesystem::path& path, std::shared_ptr<ShownText> text, const DetectedFormat& detected,
                     SkippedLines decoding_note);
    void convert_examined(std::shared_ptr<const std::string> input, std::shared_ptr<const ExaminedInput> examined,
                          ConversionRequest request);
    std::optional<BlockMode> ask_block_mode(std::size_t count);
    // The status after a conversion that skipped or changed `skipped` input lines and gave
    // `documents` XML documents (0 or 1 when it gave one text of its format).
    std::string converted_status(std::size_t skipped, std::size_t documents) const;
    void run_validation();
    void start(JobRunner::Job job);
    void show_failure(std::exception_ptr failure);
    void set_output(OutputKind kind, std::optional<Format> format, bool unsaved);
    std::string proposed_save_name() const;
    std::string save_suffix() const;
    std::string format_count(std::size_t value) const;

    SessionPorts ports_;
    std::string language_;
    const i18n::StringSet* strings_;
    Selection selection_;
    ConversionOptions options_;
    std::filesystem::path project_root_;
    IauToolkit toolkit_;

    std::optional<std::filesystem::path> current_path_;
    // That the opened file was not UTF-8 and was read in another encoding; listed with what each
    // conversion of its text skipped or changed, as the command line reports it.
    SkippedLines decoding_note_;
    OutputKind output_kind_ = OutputKind::Empty;
    std::optional<Format> output_format_;
    bool output_unsaved_ = false;
    ListedLines listed_;
    std::size_t work_size_ = 0;  // of the running job's input, for its percentage
};

}  // namespace vantiro::gui
