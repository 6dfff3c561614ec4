// The session's state, its questions, and the open, save and close actions.
#include "gui/session/converter_session.hpp"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/formats.hpp"
#include "core/skipped_lines.hpp"
#include "gui/session/output_files.hpp"
#include "i18n/numbers.hpp"
#include "i18n/placeholders.hpp"
#include "text/decode.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

// The base of the proposed save name when no file has been opened.
constexpr std::string_view NO_FILE_BASE = "output";

// The name goes through u8string, so status texts and requests receive UTF-8 whatever the
// platform's path encoding.
std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// Extension for a format: xml for any ADES XML version, psv for any ADES PSV version, and txt
// otherwise.
std::string_view suffix_of(Format format) {
    if (format.is_ades_xml()) {
        return "xml";
    }
    if (format.is_ades_psv()) {
        return "psv";
    }
    return "txt";
}

// The output without the white space at its end, and one line break: in the file chosen, or one
// file per XML document. Gives the files written.
std::vector<std::filesystem::path> write_output(const SessionFiles& files, const std::filesystem::path& path,
                                                const PaneReading& output, std::optional<Format> format) {
    // content() may share the pane's held text, so a large output need not be copied before it is
    // split.
    const std::shared_ptr<const std::string> content = output.content();
    std::vector<std::filesystem::path> written;
    // output_files decides the split and the paths. The paths are listed in the order written,
    // which output_saved uses for its first and last names.
    for (const OutputFile& file : output_files(path, *content, format)) {
        files.write(file.path, file.text, "\n");
        written.push_back(file.path);
    }
    return written;
}

}  // namespace

// Any language code other than "de" falls back to "en", and strings_ points at the string set for
// the language kept.
ConverterSession::ConverterSession(SessionSetup setup, SessionPorts ports)
    : ports_(ports),
      language_(setup.language == "de" ? "de" : "en"),
      strings_(&i18n::get_strings(language_)),
      selection_(setup.selection),
      options_(setup.options),
      project_root_(std::move(setup.project_root)),
      toolkit_(std::move(setup.toolkit)) {}

void ConverterSession::set_language(std::string_view code) {
    language_ = code == "de" ? "de" : "en";
    strings_ = &i18n::get_strings(language_);
}

void ConverterSession::select(const Selection& selection) {
    selection_ = selection;
    ports_.view.state_changed();
}

ConversionRequest ConverterSession::request() const {
    // Block mode is always Merge here, and the file name is empty until a file has been opened.
    return ConversionRequest{
        .target = selection_.target,
        .source = selection_.source,
        .block_mode = BlockMode::Merge,
        .options = options_,
        .filename = current_filename(),
    };
}

std::string ConverterSession::current_filename() const {
    return current_path_ ? utf8_of(current_path_->filename()) : std::string{};
}

std::string ConverterSession::window_title() const {
    // Example: an unsaved output after opening a.txt gives "* a.txt – " followed by the title
    // string.
    const std::string mark = output_unsaved_ ? "* " : "";
    const std::string& product = strings()["title"];
    if (!current_path_) {
        return mark + product;
    }
    return mark + current_filename() + " – " + product;
}

const SkippedLines& ConverterSession::skipped_lines() const noexcept {
    // When the listed lines are not skipped lines, a static empty list is returned, so the
    // reference stays valid for the caller.
    static const SkippedLines none;
    return listed_.kind == ListedLines::Kind::Skipped ? listed_.lines : none;
}

std::optional<std::string> ConverterSession::progress_status(const WorkProgress& progress) const {
    // No status is shown after a cancel or before the first item has been counted.
    if (progress.cancelled() || progress.items() == 0) {
        return std::nullopt;
    }
    // Processed bytes over the work size, capped at 100. Example: 3,000,000 × 100 / 12,000,000
    // gives 25. A work size of 0, meaning unknown or a save, always gives 0.
    const std::size_t percent =
        work_size_ == 0 ? 0 : std::min<std::size_t>(100, progress.bytes() * 100 / work_size_);
    const std::string counted =
        i18n::fill_placeholder(strings()["progress"], "count", format_count(progress.items()));
    return i18n::fill_placeholder(counted, "percent", std::to_string(percent));
}

std::string ConverterSession::format_count(std::size_t value) const {
    return i18n::format_count(value, language_);
}

void ConverterSession::set_output(OutputKind kind, std::optional<Format> format, bool unsaved) {
    output_kind_ = kind;
    output_format_ = format;
    output_unsaved_ = unsaved;
    ports_.view.state_changed();
}

// The first edit of an empty output makes it Other. The unsaved mark then follows whether the pane
// has any non-blank text, so clearing the pane leaves nothing to save.
void ConverterSession::output_edited() {
    if (output_kind_ == OutputKind::Empty) {
        output_kind_ = OutputKind::Other;
    }
    output_unsaved_ = !ports_.view.pane_blank(PaneId::Output);
    ports_.view.state_changed();
}

void ConverterSession::start(JobRunner::Job job) {
    // A failure thrown by the job is handed back to show_failure.
    ports_.jobs.start(std::move(job), [this](std::exception_ptr failure) { show_failure(failure); });
}

// The exception is rethrown to read it: a std::exception shows its what(), and anything else shows
// a fixed text.
void ConverterSession::show_failure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        ports_.dialogs.show_error(error.what());
    } catch (...) {
        ports_.dialogs.show_error("Unknown failure");
    }
}

// Questions before the output pane's content goes.

ConverterSession::UnsavedChoice ConverterSession::ask_unsaved(const std::string& question) {
    // Answer indices follow the choices: 0 saves and is the default, 1 discards, and 2 cancels and
    // also answers Escape.
    const std::size_t answer = ports_.dialogs.ask(Question{
        .title = strings()["unsaved_title"],
        .text = question,
        .choices = {strings()["save"], strings()["discard"], strings()["cancel"]},
        .default_choice = 0,
        .cancel_choice = 2,
    });
    switch (answer) {
        case 0:
            return UnsavedChoice::Save;
        case 1:
            return UnsavedChoice::Discard;
        // Any other index, such as the cancel choice, is treated as cancel.
        default:
            return UnsavedChoice::Cancel;
    }
}

void ConverterSession::when_output_may_go(const std::string& question, std::function<void()> then) {
    // With nothing to lose (no unsaved mark, or a blank output pane), `then` runs at once.
    if (!output_unsaved_ || ports_.view.pane_blank(PaneId::Output)) {
        then();
        return;
    }
    switch (ask_unsaved(question)) {
        case UnsavedChoice::Save:
            // The save runs as a job, and `then` runs only after the write has been applied. It
            // does not run when the path dialog is dismissed or the write fails.
            save_then(std::move(then));
            return;
        case UnsavedChoice::Discard:
            then();
            return;
        case UnsavedChoice::Cancel:
            return;
    }
}

bool ConverterSession::may_close() {
    if (!output_unsaved_ || ports_.view.pane_blank(PaneId::Output)) {
        return true;
    }
    // Unlike when_output_may_go, closing saves on the calling thread, because the answer is needed
    // before this returns.
    switch (ask_unsaved(strings()["unsaved_question"])) {
        case UnsavedChoice::Save:
            return save_now();
        case UnsavedChoice::Discard:
            return true;
        case UnsavedChoice::Cancel:
            return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Open.

void ConverterSession::open(const std::filesystem::path& path) {
    // Ignored while a job is running.
    if (ports_.jobs.busy()) {
        return;
    }
    when_output_may_go(strings()["unsaved_replace_question"], [this, path] { read_file(path); });
}

void ConverterSession::read_file(const std::filesystem::path& path) {
    // If the size cannot be read, the work size is 0 and the progress percentage stays at 0.
    std::error_code unknown_size;
    const std::uintmax_t size = std::filesystem::file_size(path, unknown_size);
    work_size_ = unknown_size ? 0 : static_cast<std::size_t>(size);
    // The message is built before the job starts, so the job captures it by value and reads no
    // session strings.
    const std::string not_text =
        i18n::fill_placeholder(strings()["not_text_file"], "file", utf8_of(path.filename()));
    // The job body uses only its captures and the ports. Session state changes only in the
    // returned step.
    start([this, path, not_text, &files = ports_.files, &view = ports_.view](
              WorkProgress& progress) -> JobRunner::Apply {
        std::string bytes = files.read(path);
        // The decoding is determined from the raw bytes before the in-place decode consumes them.
        SkippedLines decoding_note = changed_by_decoding(text::file_decoding(bytes));
        auto text = std::make_shared<const std::string>(text::decode_file_bytes_in_place(std::move(bytes)));
        // Text files hold no NUL; binary data nearly always does.
        if (text->find('\0') != std::string::npos) {
            // This throw reaches show_failure through start, and the panes are left as they were.
            throw std::runtime_error(not_text);
        }
        // Cancellation is checked once, after decoding and before detection and pane preparation.
        progress.check_cancelled();
        const DetectedFormat detected = detect_input_format(*text, utf8_of(path.filename()));
        std::shared_ptr<ShownText> shown = view.prepare(PaneId::Input, std::move(text));
        return [this, path, shown, detected, note = carried(std::move(decoding_note))] {
            show_opened(path, shown, detected, std::move(*note));
        };
    });
}

void ConverterSession::show_opened(const std::filesystem::path& path, std::shared_ptr<ShownText> text,
                                   const DetectedFormat& detected, SkippedLines decoding_note) {
    current_path_ = path;
    decoding_note_ = std::move(decoding_note);
    // The source becomes the detected readable format only when detection recognises the kind;
    // otherwise the selector returns to auto.
    selection_.source = detected.kind() == DetectedFormat::Kind::Known ? detected.readable() : std::nullopt;
    ports_.view.show_in_pane(PaneId::Input, std::move(text));
    // The output of the former input never stands beside this one.
    ports_.view.show_in_pane(PaneId::Output, ports_.view.prepare(PaneId::Output, std::make_shared<const std::string>()));
    // The former list goes along with the former output.
    listed_ = {};
    ports_.view.show_list(listed_);
    ports_.view.file_opened(path);
    // The output is empty and unmarked, so opening the next file asks nothing.
    set_output(OutputKind::Empty, std::nullopt, false);
    ports_.view.show_status(current_filename() + ": " + std::string(detected.name()));
}

// Save.

void ConverterSession::save() {
    if (ports_.jobs.busy()) {
        return;
    }
    // No follow-up action.
    save_then({});
}

std::string ConverterSession::save_suffix() const {
    // Findings are always saved as text, whatever the format.
    if (output_kind_ == OutputKind::Findings) {
        return "txt";
    }
    // The format the output was made in, or the selected target when none is recorded.
    return std::string(suffix_of(output_format_.value_or(selection_.target)));
}

// The opened file's name with the extension of what the output holds; the findings of a
// validation are named apart, so that they never replace a result or the input.
std::string ConverterSession::proposed_save_name() const {
    // Example: after opening /data/run.obs, findings give run-validation.txt and an ADES XML
    // output gives run.xml. With no file opened and an XML target, the name is output.xml.
    const std::string base = current_path_ ? utf8_of(current_path_->stem()) : std::string(NO_FILE_BASE);
    if (output_kind_ == OutputKind::Findings) {
        return base + "-validation.txt";
    }
    return base + "." + save_suffix();
}

void ConverterSession::save_then(std::function<void()> then) {
    const std::optional<std::filesystem::path> path =
        ports_.dialogs.ask_save_path(save_suffix(), proposed_save_name());
    if (!path) {
        return;
    }
    // A save shows no percentage.
    work_size_ = 0;
    // The output pane is read when the job is created, before it starts, and the job writes what
    // was read then.
    start([this, path = *path, output = ports_.view.read_pane(PaneId::Output), format = output_format_,
           &files = ports_.files, then = std::move(then)](WorkProgress& /*progress*/) -> JobRunner::Apply {
        std::vector<std::filesystem::path> written = write_output(files, path, *output, format);
        return [this, written = std::move(written), then] {
            output_saved(written);
            if (then) {
                then();
            }
        };
    });
}

bool ConverterSession::save_now() {
    const std::optional<std::filesystem::path> path =
        ports_.dialogs.ask_save_path(save_suffix(), proposed_save_name());
    if (!path) {
        return false;
    }
    std::vector<std::filesystem::path> written;
    try {
        // The write happens on the calling thread. A failure becomes an error box and false, so
        // the window stays open.
        written = write_output(ports_.files, *path, *ports_.view.read_pane(PaneId::Output), output_format_);
    } catch (const std::exception& error) {
        ports_.dialogs.show_error(error.what());
        return false;
    }
    output_saved(written);
    return true;
}

void ConverterSession::output_saved(const std::vector<std::filesystem::path>& written) {
    output_unsaved_ = false;
    // front() assumes at least one file was written. The status names the single path, or the
    // count together with the first and last paths.
    ports_.view.file_saved(written.front());
    ports_.view.state_changed();
    if (written.size() == 1) {
        ports_.view.show_status(utf8_of(written.front()));
        return;
    }
    std::string status = i18n::fill_placeholder(strings()["saved_documents"], "count", format_count(written.size()));
    status = i18n::fill_placeholder(status, "first", utf8_of(written.front()));
    ports_.view.show_status(i18n::fill_placeholder(status, "last", utf8_of(written.back())));
}

}  // namespace vantiro::gui
