// Long work off the GUI thread: progress, Cancel and Escape, disabled controls, the busy
// cursor, and the list of skipped input lines.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>

#include "core/pipeline.hpp"
#include "gui/background_work.hpp"
#include "gui/large_text_view.hpp"
#include "support/named_conversions.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

// Runs the event loop until `done` holds or the work has ended.
template <typename Condition>
bool run_until(ConverterApp& window, Condition done) {
    // Loops only while work runs. Once busy() turns false, the condition is checked once more, so
    // a result that appears as the work ends still counts.
    while (window.busy()) {
        if (done()) {
            return true;
        }
        // Handles events for up to 10 ms, then sleeps 2 ms, so the worker's progress reaches the
        // window without a busy spin.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

TEST(WorkCancel, ACancelledSinkStopsTheOwnEngine) {
    WorkProgress progress;
    // Cancels before the conversion starts, so the engine must see the flag and throw
    // WorkCancelled instead of finishing.
    progress.cancel();
    // The input is three progress intervals long, so the engine reaches the points where it
    // reports progress.
    const std::string input = many_observations(3 * text::kProgressInterval);
    EXPECT_THROW(convert_text(input, "ades-xml-2022", {}, {}, "merge", true, &progress),
                 WorkCancelled);
}

class LongWork : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Fixes the language to English so the status texts compared below match.
        start_with_settings(R"({"language": "en"})");
    }
};

TEST_F(LongWork, ConvertRunsOffTheGuiThreadWithProgressAndDisabledControls) {
    // 200000 observations keep the work running long enough to see the busy state right after
    // convert() returns.
    window().set_input_text(many_observations(200000));
    window().set_output_text("earlier output");
    // convert() returns while the work goes on, so busy() must already be true on the next line.
    window().convert();
    ASSERT_TRUE(window().busy());
    EXPECT_FALSE(find<QPushButton>("convert_button")->isEnabled());
    EXPECT_FALSE(find<QComboBox>("target_selector")->isEnabled());
    EXPECT_TRUE(find<QPlainTextEdit>("input_pane")->isReadOnly());
    EXPECT_TRUE(find<QPushButton>("cancel_button")->isVisible());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);

    // The status line counts the observations read while the work runs.
    const bool progress_shown = run_until(window(), [this] {
        return window().status_text().find("observations read") != std::string::npos;
    });
    // Lets the work finish. The status then moves from the running count to its final text.
    settle();
    EXPECT_TRUE(progress_shown);
    EXPECT_TRUE(dialogs_.errors.empty());
    EXPECT_EQ(window().status_text(), "Converted.");
    EXPECT_TRUE(window().output_text().starts_with("<?xml"));
    EXPECT_TRUE(find<QPushButton>("convert_button")->isEnabled());

    // So large an output shows whole in the large-text view; Save writes all of it.
    EXPECT_TRUE(find<LargeTextView>("output_view")->isVisible());
    // The stubbed save dialog returns this path.
    dialogs_.save_answer = path_to_qstring(root() / "all.xml");
    window().save_output();
    settle();
    // The pane reads back with one more trailing line feed than the saved file has.
    EXPECT_EQ(read_bytes(root() / "all.xml") + "\n", window().output_text());
    // The saved file also equals a direct conversion of the same input, so the large view lost
    // nothing.
    EXPECT_EQ(read_bytes(root() / "all.xml"),
              convert_text(window().input_text(), "ades-xml-2022"));
    EXPECT_FALSE(find<QPushButton>("cancel_button")->isVisible());
    EXPECT_FALSE(find<QPlainTextEdit>("input_pane")->isReadOnly());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(LongWork, CancelAndEscapeLeaveBothPanesAsTheyWere) {
    const std::string input = many_observations(200000);
    // Runs both ways of cancelling in turn on the same window, the second only after the first has
    // settled.
    for (const bool by_escape : {false, true}) {
        window().set_input_text(input);
        window().set_output_text("earlier output");
        window().set_status("before");
        window().convert();
        ASSERT_TRUE(window().busy());
        if (by_escape) {
            QTest::keyClick(&window(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(find<QPushButton>("cancel_button"), Qt::LeftButton);
        }
        settle();
        // The earlier output is kept, not cleared; panes read back with one added line feed.
        EXPECT_EQ(window().output_text(), "earlier output\n");
        EXPECT_EQ(window().input_text(), input + "\n");
        EXPECT_EQ(window().status_text(), "Cancelled; nothing changed.");
        EXPECT_TRUE(dialogs_.errors.empty());
        EXPECT_TRUE(find<QPushButton>("convert_button")->isEnabled());
    }
}

TEST_F(LongWork, SkippedLinesAreListedBelowThePanesAndCounted) {
    // A header line, one valid observation and a line that is no observation. Only the last line
    // can be skipped.
    window().set_input_text(std::string("COD I41\n") + std::string(OBS80_LINE) +
                            "this line is no observation at all, but long enough to be read\n");
    window().convert();
    settle();
    ASSERT_TRUE(dialogs_.errors.empty());
    ASSERT_FALSE(window().skipped_lines().empty());
    const auto* list = find<QTreeWidget>("skipped_lines");
    EXPECT_TRUE(list->isVisible());
    // The list has one row per skipped line.
    EXPECT_EQ(static_cast<std::size_t>(list->topLevelItemCount()), window().skipped_lines().size());
    EXPECT_EQ(list->headerItem()->text(1), "Reason");
    EXPECT_TRUE(window().status_text().starts_with(
        "Converted. " + std::to_string(window().skipped_lines().size()) + " input lines"))
        << window().status_text();

    // Switching language retranslates the list header in place, without a new conversion.
    window().set_language("de");
    EXPECT_EQ(list->headerItem()->text(1), "Grund");

    // The same input without the bad line hides the list, and the status carries no count.
    window().set_input_text(std::string("COD I41\n") + std::string(OBS80_LINE));
    window().convert();
    settle();
    EXPECT_TRUE(window().skipped_lines().empty());
    EXPECT_FALSE(list->isVisible());
    // The language is still German from the switch above.
    EXPECT_EQ(window().status_text(), "Konvertiert.");
}

}  // namespace
}  // namespace vantiro::gui::testing
