// What a desktop user expects: Qt's own texts in the window's language, a minimum size that
// fits the screen with every control whole, the file name in the title, a warning before
// unsaved output is lost, a save name with the target's extension, recent files and the last
// folder, size and divider remembered, menu mnemonics, Tab leaving the panes, the archive form.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

class DesktopHabits : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_with_settings(R"({"language": "en"})");
    }

    // Closes the window before discarding it and starting a new one, so the new window sees only
    // what the old one saved.
    void restart() {
        window().close();
        window_.reset();
        start();
    }
};

TEST_F(DesktopHabits, QtsOwnTextsFollowTheLanguage) {
    // A lambda, so each call looks the translation up again after a language switch.
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    EXPECT_EQ(yes(), "&Yes");
    window().set_language("de");
    // The window must report that it loaded Qt's German texts; otherwise the next check would
    // still read "&Yes".
    EXPECT_TRUE(window().qt_texts_translated());
    EXPECT_EQ(yes(), "&Ja");
    window().set_language("en");
    EXPECT_EQ(yes(), "&Yes");
}

TEST_F(DesktopHabits, MinimumSizeFitsTheScreenAndKeepsEveryControlWhole) {
    const QSize available = window().screen()->availableSize();
    // Checks each language in turn, because the labels, and with them the size hints, change with
    // the language.
    for (const char* language : {"en", "de"}) {
        window().set_language(language);
        const QSize minimum = window().minimumSize();
        EXPECT_LE(minimum.width(), available.width()) << language;
        EXPECT_LE(minimum.height(), available.height()) << language;
        // Resizing to the minimum is the tightest case for clipped controls. processEvents lets
        // the layout apply the new size before widths are read.
        window().resize(minimum);
        QApplication::processEvents();
        for (const QPushButton* button : window().findChildren<QPushButton*>()) {
            // Hidden buttons still have a size hint but get no room, so only visible ones are
            // checked.
            if (button->isVisible()) {
                EXPECT_GE(button->width(), button->sizeHint().width())
                    << language << ": " << button->text().toStdString();
            }
        }
        for (const QComboBox* selector : window().findChildren<QComboBox*>()) {
            EXPECT_GE(selector->width(), selector->sizeHint().width())
                << language << ": " << selector->objectName().toStdString();
        }
    }
}

TEST_F(DesktopHabits, TitleNamesTheFileAndMarksUnsavedOutput) {
    open(fixture("sample.obs"));
    EXPECT_EQ(window().windowTitle(), "sample.obs – Vantiro");
    // Converting fills the output pane, which has not been saved yet, so the title gains the "* "
    // mark.
    window().convert();
    settle();
    EXPECT_TRUE(window().output_unsaved());
    EXPECT_EQ(window().windowTitle(), "* sample.obs – Vantiro");
}

TEST_F(DesktopHabits, ClosingWithUnsavedOutputAsksFirst) {
    open(fixture("sample.obs"));
    window().convert();
    settle();
    // The stubbed question box gives this reply to the unsaved-output question.
    dialogs_.answer = "Cancel";
    // close() returns false when the user refuses, and the window stays open.
    EXPECT_FALSE(window().close());
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0].title, "Unsaved output");
    EXPECT_TRUE(window().isVisible());

    // Answering Save goes through the save dialog. The window closes only after the output has
    // been written to kept.xml.
    dialogs_.answer = "Save";
    dialogs_.save_answer = path_to_qstring(root() / "kept.xml");
    EXPECT_TRUE(window().close());
    EXPECT_TRUE(read_bytes(root() / "kept.xml").starts_with("<?xml"));
}

TEST_F(DesktopHabits, SaveProposesTheTargetsExtensionInTheLastFolder) {
    open(fixture("sample.obs"));
    // Each pair holds a target format and the file suffix the save dialog should propose for it.
    const std::vector<std::pair<std::string, QString>> cases = {
        {"ades-psv-2022", "psv"}, {"ades-xml-2017", "xml"}, {"obs80", "txt"}};
    for (const auto& [target, suffix] : cases) {
        window().set_target_format(target);
        window().save_output();  // cancelled: the dialog answers nothing
        EXPECT_EQ(dialogs_.save_suffix, suffix);
        EXPECT_TRUE(dialogs_.save_proposal.endsWith("/sample." + suffix)) << dialogs_.save_proposal.toStdString();
        // The proposal lies in the folder of the opened file.
        EXPECT_TRUE(dialogs_.save_proposal.startsWith(QFileInfo(fixture("sample.obs")).absolutePath()));
    }
}

TEST_F(DesktopHabits, RecentFilesLastFolderSizeAndDividerAreRemembered) {
    const QString first = write_file("first.obs", "COD I41\n");
    open(first);
    // sample.obs is opened last, so it must head the recent list after the restart.
    open(fixture("sample.obs"));
    window().resize(1000, 700);
    auto* panes = find<QSplitter>("pane_splitter");
    panes->setSizes({300, 600});
    // The sizes are read back after setSizes, because the splitter may adjust what it was asked
    // for, and these are what must return.
    const QList<int> divider = panes->sizes();

    restart();
    QStringList recent;
    for (const QAction* entry : find<QMenu>("recent_menu")->actions()) {
        recent << entry->data().toString();
    }
    // Most recent first, as absolute paths.
    EXPECT_EQ(recent, QStringList({QFileInfo(fixture("sample.obs")).absoluteFilePath(),
                                   QFileInfo(first).absoluteFilePath()}));
    EXPECT_EQ(window().size(), QSize(1000, 700));
    EXPECT_EQ(find<QSplitter>("pane_splitter")->sizes(), divider);
    window().open_file();
    settle();
    // The open dialog starts in the folder of the last opened file.
    EXPECT_EQ(dialogs_.open_directory, QFileInfo(fixture("sample.obs")).absolutePath());

    // Entry 1 is the older file, first.obs.
    find<QMenu>("recent_menu")->actions().at(1)->trigger();
    settle();
    EXPECT_EQ(window().current_filename(), "first.obs");
    // The settings file keeps exactly its five keys.
    EXPECT_EQ(saved_settings().size(), 5u);
}

TEST_F(DesktopHabits, ArchiveFormIsASettingsEntryKeptOutOfTheSettingsFile) {
    auto* entry = window().findChild<QAction*>("archive_action");
    ASSERT_NE(entry, nullptr);
    // The archive form is off by default.
    EXPECT_FALSE(window().archive());
    entry->trigger();
    EXPECT_TRUE(window().archive());
    restart();
    // The setting survives the restart without being in the settings file, as the next checks
    // show.
    EXPECT_TRUE(window().archive());
    EXPECT_EQ(saved_settings().size(), 5u);
    EXPECT_FALSE(saved_settings().contains("archive"));
}

TEST_F(DesktopHabits, MenusHaveMnemonicsAndTabLeavesThePanes) {
    for (const QAction* menu : window().menuBar()->actions()) {
        // The '&' in a menu title marks its mnemonic.
        EXPECT_TRUE(menu->text().contains('&')) << menu->text().toStdString();
    }
    auto* input = find<QPlainTextEdit>("input_pane");
    window().activateWindow();
    // Shortcuts and focus changes need an active window; waiting avoids a key going nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    input->setFocus();
    QTest::keyClick(input, Qt::Key_Tab);
    // No tab was typed: the empty pane reads back as a single line feed.
    EXPECT_EQ(window().input_text(), "\n");
    EXPECT_FALSE(input->hasFocus());
}

// Converting takes the opened file's text without copying the pane, until the pane is edited.
TEST_F(DesktopHabits, AnEditedInputPaneIsWhatConverts) {
    open(fixture("sample.obs"));
    window().convert();
    settle();
    EXPECT_TRUE(dialogs_.errors.empty());
    auto* input = find<QPlainTextEdit>("input_pane");
    // Selecting all and deleting counts as an edit, so the next conversion reads the pane instead
    // of the opened file.
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    window().convert();
    settle();
    // The pane is now empty, so conversion fails with the empty-input message.
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].message, "There is nothing to convert: the input is empty.");
}

TEST_F(DesktopHabits, ColumnRulerShowsForObs80Input) {
    open(fixture("sample.obs"));
    EXPECT_TRUE(find<QWidget>("input_ruler")->isVisible());
    window().set_source_format("ades-psv-2022");
    // Switching the source format alone hides the ruler; nothing is reopened.
    EXPECT_FALSE(find<QWidget>("input_ruler")->isVisible());
}

}  // namespace
}  // namespace vantiro::gui::testing
