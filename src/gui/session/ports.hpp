#pragma once
// What the window's rules need of the window: its panes and what it shows, its dialogs, a way to
// run work off the GUI thread, and its files. The widgets implement these; tests put plain
// objects in their place.

#include <cstddef>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/skipped_lines.hpp"
#include "gui/session/work_progress.hpp"

namespace vantiro::gui {

enum class PaneId { Input, Output };

// What a pane holds, taken on the GUI thread and read on any (a large text without a copy).
class PaneReading {
public:
    virtual ~PaneReading() = default;
    // The content followed by one LF, as reading a pane gives it.
    virtual std::string text() const = 0;
    // The content alone.
    virtual std::shared_ptr<const std::string> content() const = 0;
    // Of the content, for a progress percentage.
    virtual std::size_t size() const = 0;
};

// A text made ready on a worker thread for a pane to show.
class ShownText {
public:
    virtual ~ShownText() = default;
};

// What the list below the panes holds: the input lines a conversion skipped or changed, or the
// findings of a validation.
struct ListedLines {
    enum class Kind { Skipped, Findings };
    Kind kind = Kind::Skipped;
    SkippedLines lines;
};

class WindowView {
public:
    virtual ~WindowView() = default;

    // GUI thread.
    virtual std::shared_ptr<const PaneReading> read_pane(PaneId pane) const = 0;
    // Whether the pane is empty or white space only.
    virtual bool pane_blank(PaneId pane) const = 0;
    // Any thread: `content` (without the LF reading adds) made ready for `pane`.
    virtual std::shared_ptr<ShownText> prepare(PaneId pane, std::shared_ptr<const std::string> content) const = 0;
    // GUI thread, from here on.
    virtual void show_in_pane(PaneId pane, std::shared_ptr<ShownText> text) = 0;
    virtual void show_status(const std::string& text) = 0;
    virtual void show_list(const ListedLines& list) = 0;
    // The selection, the title or what a pane holds has changed: the window shows it anew.
    virtual void state_changed() = 0;
    // A file has been opened or saved (for the recent files and the last folder).
    virtual void file_opened(const std::filesystem::path& path) = 0;
    virtual void file_saved(const std::filesystem::path& path) = 0;
    // The selectors have been swapped: the settings file takes them.
    virtual void selection_swapped() = 0;
};

// A question with named answers, in the order shown.
struct Question {
    std::string title;
    std::string text;
    std::vector<std::string> choices;
    std::size_t default_choice = 0;
    // What closing the question without an answer gives.
    std::size_t cancel_choice = 0;
};

class SessionDialogs {
public:
    virtual ~SessionDialogs() = default;
    // The index of the chosen answer.
    virtual std::size_t ask(const Question& question) = 0;
    // The file to save to, or nothing when the user cancels. `suffix` is added to a name typed
    // without one; `proposed_name` is a file name without folder.
    virtual std::optional<std::filesystem::path> ask_save_path(std::string_view suffix,
                                                               std::string_view proposed_name) = 0;
    virtual void show_error(const std::string& message) = 0;
};

class JobRunner {
public:
    // Runs on the GUI thread after the job ends, with the job's result.
    using Apply = std::function<void()>;
    // Runs off the GUI thread; gives what to apply on it.
    using Job = std::function<Apply(WorkProgress&)>;
    // Runs on the GUI thread when the job failed (not when it was cancelled).
    using OnFailure = std::function<void(std::exception_ptr)>;

    virtual ~JobRunner() = default;
    virtual bool busy() const = 0;
    // Starts `job` unless one is running; gives whether it started.
    virtual bool start(Job job, OnFailure on_failure) = 0;
};

// A value that a job's std::function can carry although it cannot be copied.
template <typename T>
std::shared_ptr<T> carried(T value) {
    return std::make_shared<T>(std::move(value));
}

// The files the user opens and saves. Failures throw std::runtime_error with a message that
// names the file and the reason. Both run on any thread.
class SessionFiles {
public:
    virtual ~SessionFiles() = default;
    // The file's bytes as they are; the session decodes them as the command line does.
    virtual std::string read(const std::filesystem::path& path) const = 0;
    // `text` followed by `tail`, replacing the file once complete.
    virtual void write(const std::filesystem::path& path, std::string_view text, std::string_view tail) const = 0;
};

}  // namespace vantiro::gui
