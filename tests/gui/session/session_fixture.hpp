/*
 * Hands ConverterSession one in-memory double for each port, so a test can drive the session and
 * then read plain public fields. start builds the session from a SessionSetup and a SessionPorts
 * naming the four doubles that SessionTest holds as members. SetUp calls start with "en" and a
 * default Selection, and a test may call start again to rebuild with another setup. The doubles
 * are not reset between sessions, so whatever they recorded carries over. Panes come back as
 * StringReading snapshots, prepared text travels as StringShown, questions take labels from a
 * queue, jobs finish inside start, and files live in a map keyed by path.
 */
#pragma once
// A session with plain objects in the window's place: panes that are strings, dialogs answered
// from a script, jobs run at once on the calling thread, files in memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "gui/session/converter_session.hpp"
#include "text/whitespace.hpp"
#include "support/build_paths.hpp"

namespace vantiro::gui::testing {

// Keeps the content in a shared immutable string, so content() hands out the same buffer every
// time. text() builds a new string with one line feed appended, while size() counts only the
// stored content: for "ab", text() is "ab\n" with 3 characters but size() is 2.
class StringReading final : public PaneReading {
public:
    explicit StringReading(std::string content) : content_(std::make_shared<const std::string>(std::move(content))) {}
    std::string text() const override { return *content_ + "\n"; }
    std::shared_ptr<const std::string> content() const override { return content_; }
    std::size_t size() const override { return content_->size(); }

private:
    std::shared_ptr<const std::string> content_;
};

// Carries prepared text from StringView::prepare to show_in_pane, which casts the ShownText back
// to this type.
struct StringShown final : ShownText {
    explicit StringShown(std::shared_ptr<const std::string> text) : text(std::move(text)) {}
    std::shared_ptr<const std::string> text;
};

// Both panes are public strings that tests set and read directly, every opened and saved path is
// recorded in call order, each swap is counted, and state_changed does nothing.
class StringView final : public WindowView {
public:
    std::string input;
    std::string output;
    std::string status;
    ListedLines list;
    std::vector<std::filesystem::path> opened;
    std::vector<std::filesystem::path> saved;
    int swaps = 0;

    // The pane's string is copied into the StringReading, so later edits to input or output leave
    // a reading already taken unchanged; any pane other than Input reads output.
    std::shared_ptr<const PaneReading> read_pane(PaneId pane) const override {
        return std::make_shared<StringReading>(pane == PaneId::Input ? input : output);
    }
    // A pane whose text is empty after text::trim counts as blank, so one holding only what trim
    // removes is blank too.
    bool pane_blank(PaneId pane) const override {
        return text::trim(pane == PaneId::Input ? input : output).empty();
    }
    // The pane argument is ignored, and the shared pointer is moved into the StringShown, so the
    // text itself is not copied here.
    std::shared_ptr<ShownText> prepare(PaneId /*pane*/, std::shared_ptr<const std::string> content) const override {
        return std::make_shared<StringShown>(std::move(content));
    }
    // Copies the prepared string into the pane's field; the dynamic_cast to a reference throws
    // std::bad_cast if text was not made by prepare.
    void show_in_pane(PaneId pane, std::shared_ptr<ShownText> text) override {
        (pane == PaneId::Input ? input : output) = *dynamic_cast<StringShown&>(*text).text;
    }
    void show_status(const std::string& text) override { status = text; }
    void show_list(const ListedLines& shown) override { list = shown; }
    void state_changed() override {}
    void file_opened(const std::filesystem::path& path) override { opened.push_back(path); }
    void file_saved(const std::filesystem::path& path) override { saved.push_back(path); }
    void selection_swapped() override { ++swaps; }
};

// One recorded ask_save_path call, kept as owned strings because the string_view arguments need
// not outlive the call.
struct SaveRequest {
    std::string suffix;
    std::string proposed_name;
};

class ScriptedAnswers final : public SessionDialogs {
public:
    // The labels of the answers to give, in turn; a question beyond them is cancelled.
    std::deque<std::string> answers;
    // The same value is returned to every ask_save_path call, and it stays std::nullopt unless a
    // test sets it.
    std::optional<std::filesystem::path> save_answer;
    std::vector<Question> questions;
    std::vector<SaveRequest> save_requests;
    std::vector<std::string> errors;

    // Records the question before anything else, so even an unscripted question is counted. With
    // answers {"Discard"} and choices {"Save", "Discard", "Cancel"} it returns 1. A label that is
    // not among the choices fails the test through EXPECT_NE and falls back to cancel_choice.
    std::size_t ask(const Question& question) override {
        questions.push_back(question);
        if (answers.empty()) {
            return question.cancel_choice;
        }
        // Copied before pop_front, since front() refers to the element about to be removed.
        const std::string label = answers.front();
        answers.pop_front();
        const auto found = std::ranges::find(question.choices, label);
        EXPECT_NE(found, question.choices.end()) << "no answer " << label;
        return found == question.choices.end() ? question.cancel_choice
                                               : static_cast<std::size_t>(found - question.choices.begin());
    }
    std::optional<std::filesystem::path> ask_save_path(std::string_view suffix,
                                                       std::string_view proposed_name) override {
        save_requests.push_back({std::string(suffix), std::string(proposed_name)});
        return save_answer;
    }
    void show_error(const std::string& message) override { errors.push_back(message); }
};

// Runs each job at once, as if its thread had ended before the next event.
class ImmediateJobs final : public JobRunner {
public:
    // Never busy, because start finishes each job before it returns.
    bool busy() const override { return false; }
    // Runs the job on the calling thread with a local WorkProgress, then runs the returned Apply
    // only when it tests true. WorkCancelled ends the job without on_failure or apply, any other
    // exception goes to on_failure, and every path returns true.
    bool start(Job job, OnFailure on_failure) override {
        WorkProgress progress;
        Apply apply;
        try {
            apply = job(progress);
        } catch (const WorkCancelled&) {
            return true;
        } catch (...) {
            on_failure(std::current_exception());
            return true;
        }
        if (apply) {
            apply();
        }
        return true;
    }
};

class MemoryFiles final : public SessionFiles {
public:
    // Mutable because write is a const override yet must store into the map.
    mutable std::map<std::filesystem::path, std::string> files;
    // When set, write throws before touching the map, so the earlier content for that path stays.
    bool writes_fail = false;

    // An absent path throws std::runtime_error with a "Cannot open" message instead of returning
    // an empty string.
    std::string read(const std::filesystem::path& path) const override {
        const auto found = files.find(path);
        if (found == files.end()) {
            throw std::runtime_error("Cannot open " + path.string() + ": No such file or directory");
        }
        return found->second;
    }
    void write(const std::filesystem::path& path, std::string_view text, std::string_view tail) const override {
        if (writes_fail) {
            throw std::runtime_error("Cannot write " + path.string() + ": Permission denied");
        }
        // Stores text followed by tail as one string, replacing earlier content: text "a\n" with
        // tail "b" stores "a\nb".
        files[path] = std::string(text) + std::string(tail);
    }
};

// One fixed observation line that obs80_text repeats.
inline constexpr std::string_view OBS80_LINE =
    "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41";

// An OBS80 text of a header line and `count` observation lines.
inline std::string obs80_text(std::size_t count = 2) {
    // With count 0 only the header line is returned; the default of 2 gives three lines, each
    // ending in a line feed.
    std::string text = "COD I41\n";
    for (std::size_t i = 0; i < count; ++i) {
        text += std::string(OBS80_LINE) + "\n";
    }
    return text;
}

// A fixture of tests/data/gui.
inline std::string fixture_text(std::string_view name) {
    // Binary mode returns line endings byte for byte; a file that cannot be opened leaves the
    // stream failed, and the iterators then yield an empty string instead of an error.
    std::ifstream file(vantiro::test_support::source_dir() / "tests/data/gui" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SessionTest : public ::testing::Test {
protected:
    // make_unique builds the new session before the assignment destroys the old one, so two
    // sessions briefly share the same doubles.
    void start(std::string language = "en", Selection selection = {}) {
        session_ = std::make_unique<ConverterSession>(
            SessionSetup{.language = std::move(language), .selection = selection},
            SessionPorts{.view = view_, .dialogs = dialogs_, .jobs = jobs_, .files = files_});
    }

    void SetUp() override { start(); }

    // Valid from SetUp on, because SetUp always calls start.
    ConverterSession& session() { return *session_; }

    // Puts a file in place and opens it.
    void open(const std::filesystem::path& path, std::string content) {
        // Placing the content in the map first lets the session's read find it; without it
        // MemoryFiles::read throws its "Cannot open" error.
        files_.files[path] = std::move(content);
        session().open(path);
    }

    // Declared before session_, so the doubles are built before any session and destroyed after
    // it.
    StringView view_;
    ScriptedAnswers dialogs_;
    ImmediateJobs jobs_;
    MemoryFiles files_;
    std::unique_ptr<ConverterSession> session_;
};

}  // namespace vantiro::gui::testing
