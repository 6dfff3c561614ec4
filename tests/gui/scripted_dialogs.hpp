#pragma once
// Dialogs answered by the test instead of a person; every request is recorded.

#include <ostream>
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

struct Question {
    QString title;
    QString text;
};

class ScriptedDialogs final : public Dialogs {
public:
    QString open_answer;  // empty: the user cancels
    QString save_answer;
    Answer question_answer = Answer::Cancel;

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
    Answer ask_yes_no_cancel(QWidget* /*parent*/, const QString& title,
                             const QString& question) override {
        questions.push_back({title, question});
        return question_answer;
    }
    void show_text(QWidget* /*parent*/, const TextDialogContent& content) override {
        text_dialogs.push_back(content);
    }
};

}  // namespace vantiro::gui::testing
