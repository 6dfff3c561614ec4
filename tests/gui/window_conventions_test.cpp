// What the window shows of its rules and the desktop's conventions: whole OBS80 lines with their
// rulers, findings below the panes that lead to their lines, named answers, Alt keys, F1 and
// Ctrl+Q, the ticked language, the About box's versions, a first size that fits the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QAction>
#include <QKeySequence>
#include <QSet>
#include <QFontMetricsF>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>

#include "gui/question_box.hpp"
#include "window_fixture.hpp"
#include "support/build_paths.hpp"

namespace vantiro::gui::testing {
namespace {

// Every test starts the window with English settings, so the labels and messages compared below
// are the English ones.
class WindowConventions : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_with_settings(R"({"language": "en"})");
    }

    // Waits until the window is active, so the key clicks below reach it; on timeout the ASSERT
    // returns from this helper only, not from the calling test.
    void activate() {
        window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    }
};

// Columns of the pane's text in sight, without scrolling.
int columns_in_sight(const QPlainTextEdit& pane) {
    // The advance of '0' is taken as one column's width. The viewport width minus the document
    // margin on both sides is divided by it and truncated: a 700 px viewport, a 4 px margin and an
    // 8 px advance give (700 - 8) / 8 = 86 columns.
    const qreal advance = QFontMetricsF(pane.font()).horizontalAdvance(QLatin1Char('0'));
    const qreal margin = pane.document()->documentMargin();
    return static_cast<int>((pane.viewport()->width() - 2 * margin) / advance);
}

// Both panes must show at least 80 columns at the window's own width, each with its ruler, while
// OBS80 is the format; converting to ades-xml-2022 hides the output ruler.
TEST_F(WindowConventions, BothPanesShowWholeObs80LinesWithTheirRulers) {
    open(fixture("sample.obs"));
    window().set_target_format("obs80");
    window().convert();
    settle();
    for (const char* name : {"input", "output"}) {
        const auto* pane = find<QPlainTextEdit>((std::string(name) + "_pane").c_str());
        EXPECT_GE(columns_in_sight(*pane), 80) << name << " at " << window().width();
        EXPECT_TRUE(find<QWidget>((std::string(name) + "_ruler").c_str())->isVisible()) << name;
    }
    window().set_target_format("ades-xml-2022");
    window().convert();
    settle();
    EXPECT_FALSE(find<QWidget>("output_ruler")->isVisible());
}

TEST_F(WindowConventions, DroppingAFileAsksBeforeUnsavedOutputGoesThenClearsIt) {
    open(fixture("sample.obs"));
    window().convert();
    settle();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("three_blocks.xml"))});
    QWidget* target = find<QPlainTextEdit>("input_pane")->viewport();
    // Sends enter, then drop, to the input pane's viewport, as a drag from the desktop would,
    // carrying the local URL of three_blocks.xml.
    const auto drop_file = [&data, target] {
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    };

    // Cancelling the question keeps sample.obs and its XML output, and exactly one question was
    // asked.
    dialogs_.answer = "Cancel";
    drop_file();
    settle();
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(window().current_filename(), "sample.obs");
    EXPECT_TRUE(window().output_text().starts_with("<?xml"));

    // Discarding lets the dropped file open, and the output is emptied until it reads back as a
    // single line feed.
    dialogs_.answer = "Discard";
    drop_file();
    settle();
    EXPECT_EQ(window().current_filename(), "three_blocks.xml");
    EXPECT_EQ(window().output_text(), "\n");
    EXPECT_EQ(window().windowTitle(), "three_blocks.xml – Vantiro");
}

TEST_F(WindowConventions, FindingsAreListedAndActivatingOneGoesToItsLine) {
    // The second observation has Dec 95.0, which the finding calls invalid; it sits on the fourth
    // input line, hence row text "4".
    window().set_input_text(
        "# version=2022\n"
        "permID|mode|stn|obsTime|ra|dec|astCat\n"
        "433|CCD|I41|2024-01-01T00:00:00Z|10.0|10.0|Gaia3\n"
        "433|CCD|I41|2024-01-01T01:00:00Z|10.0|95.0|Gaia3\n");
    window().validate();
    settle();
    auto* list = find<QTreeWidget>("skipped_lines");
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->headerItem()->text(1), "Finding");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "4");
    EXPECT_EQ(row->text(1), "Observation 2: invalid Dec.");

    // A double click activates the row, as Enter does.
    list->setFocus();
    list->setCurrentItem(row);
    QTest::keyClick(list, Qt::Key_Return);
    const auto* input = find<QPlainTextEdit>("input_pane");
    // blockNumber counts from zero, so the fourth line is block 3.
    EXPECT_EQ(input->textCursor().blockNumber(), 3);
    EXPECT_TRUE(input->hasFocus());
}

TEST_F(WindowConventions, ABinaryFileIsReportedAsNoText) {
    window().set_input_text("kept");
    // The length 16 is given because the content holds NUL bytes, which would otherwise end the
    // literal early; the failed open reports one error and leaves the input and the status as they
    // were.
    open(write_file("picture.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].message, "picture.png is not a text file.");
    EXPECT_EQ(window().input_text(), "kept\n");
    EXPECT_EQ(window().status_text(), "Ready.");
}

TEST_F(WindowConventions, OpenDialogOffersTheCommonExtensions) {
    window().open_file();
    for (const char* pattern : {"*.obs", "*.dat", "*.mpc", "*.txt", "*.psv", "*.xml"}) {
        // section(";;", 0, 0) is the first filter, which must list every pattern; section(";;", 1)
        // runs to the end, so exactly one more filter, the catch-all, may follow.
        EXPECT_TRUE(dialogs_.open_filters.section(";;", 0, 0).contains(pattern)) << pattern;
    }
    EXPECT_EQ(dialogs_.open_filters.section(";;", 1), "All files (*)");
}

TEST_F(WindowConventions, AltKeysF1AndCtrlQ) {
    activate();
    // Alt and a letter press a button, or go to what a label names.
    EXPECT_EQ(QKeySequence::mnemonic(find<QPushButton>("convert_button")->text()), QKeySequence(Qt::ALT | Qt::Key_C));
    EXPECT_EQ(QKeySequence::mnemonic(find<QPushButton>("open_button")->text()), QKeySequence(Qt::ALT | Qt::Key_O));
    EXPECT_EQ(find<QLabel>("target_label")->buddy(), find<QComboBox>("target_selector"));
    EXPECT_EQ(QKeySequence::mnemonic(find<QLabel>("target_label")->text()), QKeySequence(Qt::ALT | Qt::Key_T));
    // Collects each button's mnemonic to check that all five buttons have one and that no two
    // share it.
    QSet<QKeySequence> keys;
    for (const char* name : {"open_button", "convert_button", "validate_button", "save_button", "swap_button"}) {
        const QKeySequence key = QKeySequence::mnemonic(find<QPushButton>(name)->text());
        EXPECT_FALSE(key.isEmpty()) << name;
        EXPECT_FALSE(keys.contains(key)) << name;
        keys.insert(key);
    }

    // F1 leads to a single text dialog titled "Help", recorded in text_dialogs.
    QTest::keyClick(&window(), Qt::Key_F1);
    ASSERT_EQ(dialogs_.text_dialogs.size(), 1u);
    EXPECT_EQ(dialogs_.text_dialogs[0].title, "Help");

    // Ctrl+Q must leave the window no longer visible.
    QTest::keyClick(&window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(window().isVisible());
}

TEST_F(WindowConventions, LanguageMenuTicksTheCurrentLanguage) {
    // Gathers the text of every checked entry, so the test demands exactly one tick and not merely
    // the right one.
    const auto ticked = [this] {
        QStringList names;
        for (const QAction* entry : find<QMenu>("language_menu")->actions()) {
            if (entry->isChecked()) {
                names << entry->text();
            }
        }
        return names;
    };
    EXPECT_EQ(ticked(), QStringList{"English"});
    window().set_language("de");
    EXPECT_EQ(ticked(), QStringList{"Deutsch"});
}

TEST_F(WindowConventions, AboutShowsTheVersionsOfProgramAndQt) {
    window().show_about();
    ASSERT_EQ(dialogs_.text_dialogs.size(), 1u);
    const QString body = dialogs_.text_dialogs[0].body;
    EXPECT_TRUE(body.startsWith("Vantiro\n")) << body.toStdString();
    // qVersion() is the Qt version in use at run time, so the expected ending follows the Qt the
    // test runs against.
    EXPECT_TRUE(body.endsWith(QStringLiteral("Version 0.1.0, Qt ") + qVersion())) << body.toStdString();
}

TEST(QuestionBox, ButtonsAreTheNamedAnswers) {
    const Question question{.title = "Multiple ADES blocks",
                            .text = "3 ADES blocks were found.",
                            .choices = {"Merge", "Separately", "Cancel"},
                            .default_choice = 0,
                            .cancel_choice = 2};
    const std::unique_ptr<QMessageBox> box(build_question_box(nullptr, question));
    QStringList labels;
    for (const QAbstractButton* button : box->buttons()) {
        // Mnemonic ampersands are removed so labels compare as plain answer names, and sorting
        // frees the check from the box's button order.
        labels << QString(button->text()).remove('&');
    }
    labels.sort();
    EXPECT_EQ(labels, QStringList({"Cancel", "Merge", "Separately"}));
    EXPECT_EQ(QString(box->defaultButton()->text()).remove('&'), "Merge");
    for (QAbstractButton* button : box->buttons()) {
        // answer_of must map each button back to the index of its own label in choices.
        EXPECT_EQ(question.choices[answer_of(*box, question, button)], QString(button->text()).remove('&').toStdString());
    }
    // A null button maps to cancel_choice, index 2.
    EXPECT_EQ(answer_of(*box, question, nullptr), 2u);  // closed without an answer
}

// Also run at twice the scale (see CMakeLists.txt), where 1180 × 760 exceeds the screen.
TEST(FirstSize, TheWindowOpensWithinTheAvailableArea) {
    // A fresh temporary folder serves as every location and holds state.ini, so the window starts
    // without stored state.
    QTemporaryDir folder;
    ScriptedDialogs dialogs;
    const std::filesystem::path root = qstring_to_path(folder.path());
    ConverterApp window(dialogs, AppLocations{root, vantiro::test_support::source_dir(), root}, nullptr,
                        std::make_unique<QSettings>(folder.filePath("state.ini"), QSettings::IniFormat));
    window.show();
    QApplication::processEvents();
    const QSize available = window.screen()->availableSize();
    EXPECT_LE(window.frameGeometry().width(), available.width());
    EXPECT_LE(window.frameGeometry().height(), available.height());
    // The width must reach 1180, or on a smaller screen the available width minus 20: with 1000 px
    // available it must be at least 980.
    EXPECT_GE(window.width(), std::min(1180, available.width() - 20));
}

}  // namespace
}  // namespace vantiro::gui::testing
