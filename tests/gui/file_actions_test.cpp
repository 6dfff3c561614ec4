// Open, save, dropping a file, keyboard shortcuts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

class FileActions : public WindowTest {
protected:
    // Fixes the language to English so the status and error texts compared below match.
    void SetUp() override {
        WindowTest::SetUp();
        start_with_settings(R"({"language": "en"})");
    }
};

TEST_F(FileActions, OpenShowsTextDetectsAndRemembersTheFile) {
    // The stubbed open dialog returns this path, so it must be set before open_file().
    dialogs_.open_answer = fixture("sample.obs");
    window().open_file();
    settle();
    // The pane reads back as the file's bytes with one more line feed.
    EXPECT_EQ(window().input_text(), read_bytes(qstring_to_path(fixture("sample.obs"))) + "\n");
    EXPECT_EQ(window().source_format(), "obs80");
    EXPECT_EQ(window().status_text(), "sample.obs: obs80");
    EXPECT_EQ(window().current_filename(), "sample.obs");
    // Opening a file clears the output pane; "\n" is what an empty pane reads back as.
    EXPECT_EQ(window().output_text(), "\n");
}

TEST_F(FileActions, OpenNonAdesXmlSetsAutoAndShowsXml) {
    // A fixed source format is chosen first, so the test can see that opening XML resets it.
    window().set_source_format("obs80");
    dialogs_.open_answer = write_file("other.xml", "<?xml version=\"1.0\"?>\n<root/>\n");
    window().open_file();
    settle();
    // XML that is not ADES resets the choice to auto, and the status names the detected kind.
    EXPECT_EQ(window().source_format(), "auto");
    EXPECT_EQ(window().status_text(), "other.xml: xml");
}

TEST_F(FileActions, OpenDropsByteOrderMarkAndCarriageReturns) {
    // A UTF-8 byte order mark, a CRLF, a lone CR and another CRLF.
    dialogs_.open_answer = write_file("crlf.txt", "\xEF\xBB\xBF" "a\r\nb\rc\r\n");
    window().open_file();
    settle();
    // All line ends become LF and the mark is gone; the last "\n" is the pane's read-back line
    // feed.
    EXPECT_EQ(window().input_text(), "a\nb\nc\n\n");
}

TEST_F(FileActions, CancelledOpenChangesNothing) {
    window().set_input_text("kept");
    // No open_answer is set, so the dialog answers nothing.
    window().open_file();
    settle();
    EXPECT_EQ(dialogs_.open_requests, 1);
    EXPECT_EQ(window().input_text(), "kept\n");
    // The status keeps its starting text.
    EXPECT_EQ(window().status_text(), "Ready.");
}

TEST_F(FileActions, UnreadableFilesShowTheReasonAndKeepEverything) {
    // A file is opened first, so there is a file name and a status that must survive the failures.
    dialogs_.open_answer = fixture("sample.obs");
    window().open_file();
    settle();
    // The pane is then edited, so the test can see that a failed open does not overwrite it.
    window().set_input_text("kept");

    const std::vector<std::pair<QString, std::string>> cases = {
        {path_to_qstring(root() / "missing.obs"), "missing.obs"},
        {path_to_qstring(root()), "Cannot"},  // a folder
    };
    for (const auto& [path, reason] : cases) {
        // Errors are cleared for each case, so each case must show exactly one error box.
        dialogs_.errors.clear();
        dialogs_.open_answer = path;
        window().open_file();
        settle();
        ASSERT_EQ(dialogs_.errors.size(), 1u) << reason;
        EXPECT_EQ(dialogs_.errors[0].title, "Vantiro");
        EXPECT_TRUE(to_utf8(dialogs_.errors[0].message).find(reason) != std::string::npos)
            << to_utf8(dialogs_.errors[0].message);
        // Nothing the earlier open and edit set changes on failure.
        EXPECT_EQ(window().input_text(), "kept\n");
        EXPECT_EQ(window().current_filename(), "sample.obs");
        EXPECT_EQ(window().status_text(), "sample.obs: obs80");
    }
}

// Files that are not UTF-8 open as the command line reads them.
TEST_F(FileActions, OpenReadsWindows1252AndLatin1) {
    // Each pair holds the bytes written to disk and the text the pane must show.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Beobachter M\xFCller\n", "Beobachter Müller\n\n"},
        {"COM \x93quoted\x94 \x80\n", "COM \u201Cquoted\u201D \u20AC\n\n"},
        {"OBS \x81\xFC\n", "OBS \u0081ü\n\n"},  // no Windows-1252 character for 0x81
    };
    // Each case overwrites the same file and reopens it through the dialog.
    for (const auto& [bytes, text] : cases) {
        dialogs_.open_answer = write_file("legacy.txt", bytes);
        window().open_file();
        settle();
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_EQ(window().input_text(), text);
    }
}

TEST_F(FileActions, SaveTrimsTheEndToOneLineBreak) {
    // The cases are: empty output still saves one line break; trailing blank lines and spaces go;
    // leading spaces and inner blank lines stay; no-break and ideographic spaces at the end count
    // as trailing space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "\n"},
        {"word\n\n  \t\n  ", "word\n"},
        {"  first\n\n  second  ", "  first\n\n  second\n"},
        {"Prüfung\u00A0\u3000", "Prüfung\n"},
    };
    for (const auto& [pane, file] : cases) {
        window().set_output_text(pane);
        dialogs_.save_answer = path_to_qstring(root() / "saved.txt");
        window().save_output();
        settle();
        EXPECT_EQ(read_bytes(root() / "saved.txt"), file) << pane;
    }
    EXPECT_EQ(dialogs_.save_suffix, "xml");  // of the target format, ades-xml-2022
    // After a save, the status shows the saved path.
    EXPECT_EQ(window().status_text(), to_utf8(dialogs_.save_answer));
}

TEST_F(FileActions, SaveFailureShowsTheReason) {
    window().set_output_text("result");
    // The parent folder does not exist, so writing must fail.
    dialogs_.save_answer = path_to_qstring(root() / "no-such-folder" / "out.txt");
    window().save_output();
    settle();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_TRUE(dialogs_.errors[0].message.contains("out.txt"));
    // The status keeps its starting text after the failure.
    EXPECT_EQ(window().status_text(), "Ready.");
}

// A named pipe (or a device) is written into, never replaced by a regular file.
TEST_F(FileActions, SaveIntoANamedPipeWritesThroughIt) {
    const std::filesystem::path pipe = root() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The reader is opened first and without blocking, so the window's open for writing finds a
    // reader and neither blocks nor fails.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    window().set_output_text("result");
    dialogs_.save_answer = path_to_qstring(pipe);
    window().save_output();
    settle();
    // 64 bytes hold "result\n" with room to spare.
    char received[64] = {};
    const ssize_t size = ::read(reader, received, sizeof received);
    ::close(reader);
    EXPECT_TRUE(dialogs_.errors.empty());
    // A failed read returns -1; the guard turns that into an empty string, so the comparison fails
    // instead of the string construction.
    EXPECT_EQ(std::string(received, size > 0 ? static_cast<std::size_t>(size) : 0), "result\n");
    // The path is still a pipe, not replaced by a regular file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}

TEST_F(FileActions, CancelledSaveWritesNothing) {
    // No save_answer is set, so the dialog answers nothing.
    window().save_output();
    settle();
    EXPECT_EQ(dialogs_.save_requests, 1);
    EXPECT_EQ(window().status_text(), "Ready.");
}

TEST_F(FileActions, DroppingAFileOnAPaneOpensIt) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(fixture("sample.obs"))});
    // The events go to the output pane's viewport, where a scroll area takes drops, yet the file
    // still opens as input.
    QWidget* target = find<QPlainTextEdit>("output_pane")->viewport();
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drag must be accepted on entry, or no drop would follow.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    settle();
    EXPECT_EQ(window().status_text(), "sample.obs: obs80");
    // The dropped file opens like any other, and the output pane is cleared.
    EXPECT_EQ(window().output_text(), "\n");
}

TEST_F(FileActions, KeyboardShortcuts) {
    window().activateWindow();
    // Shortcuts fire only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    // Neither dialog has an answer, so these shortcuts change nothing but the request counts.
    QTest::keyClick(&window(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.open_requests, 1);
    QTest::keyClick(&window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs_.save_requests, 1);

    // Converting an empty input fails, which shows that Convert ran.
    QTest::keyClick(find<QPlainTextEdit>("input_pane"), Qt::Key_Return, Qt::ControlModifier);
    settle();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(window().input_text(), "\n");  // no line break typed into the pane
}

}  // namespace
}  // namespace vantiro::gui::testing
