#pragma once
// Dialogs answered by the test instead of a person; every request is recorded.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <QString>

#include "gui/dialogs.hpp"

// Lets GoogleTest print QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace vantiro::gui::testing {

struct ErrorBox {
    QString title;
    QString message;
};

class ScriptedDialogs final : public Dialogs {
public:
    QString open_answer;  // empty: the user cancels
    QString save_answer;
    std::string answer;  // the label of the answer to every question; empty: the user cancels

    int open_requests = 0;
    int save_requests = 0;
    QString open_filters;
    QString open_directory;
    QString save_suffix;
    QString save_proposal;
    std::vector<ErrorBox> errors;
    std::vector<Question> questions;
    std::vector<TextDialogContent> text_dialogs;

    QString open_path(QWidget* /*parent*/, const QString& filters,
                      const QString& directory) override {
        ++open_requests;
        open_filters = filters;
        open_directory = directory;
        return open_answer;
    }
    QString save_path(QWidget* /*parent*/, const QString& default_suffix,
                      const QString& proposed_path) override {
        ++save_requests;
        save_suffix = default_suffix;
        save_proposal = proposed_path;
        return save_answer;
    }
    void show_error(QWidget* /*parent*/, const QString& title, const QString& message) override {
        errors.push_back({title, message});
    }
    std::size_t ask(QWidget* /*parent*/, const Question& question) override {
        questions.push_back(question);
        const auto found = std::ranges::find(question.choices, answer);
        return found == question.choices.end() ? question.cancel_choice
                                               : static_cast<std::size_t>(found - question.choices.begin());
    }
    void show_text(QWidget* /*parent*/, const TextDialogContent& content) override {
        text_dialogs.push_back(content);
    }
};

}  // namespace vantiro::gui::testing
