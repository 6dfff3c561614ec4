// Texts too large for an editable pane: they show whole in the read-only view with a note, and
// open, convert, swap and save use all of them.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "gui/large_text_view.hpp"
#include "gui/pane.hpp"
#include "support/named_conversions.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

// Checks that a text larger than LARGE_TEXT_BYTES leaves the editable pane for the read-only
// LargeTextView, with a note and, for OBS80 text, a ruler. It also checks that open, convert,
// save, a language change and the swap all act on the whole text. The fixture starts a window in
// English with ADES PSV 2022 as target, and shows_view tells whether a pane has switched. The
// second test reaches the same switch through a paste into the editor.
class LargeTexts : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_with_settings(R"({"language": "en", "target_format": "ades-psv-2022"})");
    }

    // Builds the object names "<pane>_view" and "<pane>_pane" and is true only when the view is
    // visible and the editor hidden, so both visible or both hidden count as not switched.
    bool shows_view(const char* pane) {
        const std::string name(pane);
        return find<LargeTextView>((name + "_view").c_str())->isVisible() &&
               !find<QPlainTextEdit>((name + "_pane").c_str())->isVisible();
    }
};

TEST_F(LargeTexts, OpenConvertSaveAndSwapUseTheWholeText) {
    const std::string input = many_observations(70000);  // 5.7 MB
    // If the generated text fell below the threshold, the rest would exercise the small-text path,
    // so the test stops here.
    ASSERT_GT(input.size(), LARGE_TEXT_BYTES);
    window().open_path(write_file("large.obs", input));
    settle();
    ASSERT_TRUE(dialogs_.errors.empty());
    EXPECT_TRUE(shows_view("input"));
    // The pane reads back as the file content followed by one more newline.
    EXPECT_EQ(window().input_text(), input + "\n");
    // About 5.7 MB is shown rounded to 6 MB, and the line count uses the English thousands
    // separator.
    EXPECT_EQ(label_text("input_note"), "70,002 lines, 6 MB: shown whole, read-only");
    EXPECT_TRUE(find<QWidget>("input_ruler")->isVisible());

    window().convert();
    settle();
    ASSERT_TRUE(dialogs_.errors.empty());
    // The expected output is converted from the same text the pane holds, newline included.
    const std::string expected = convert_text(input + "\n", "ades-psv-2022");
    ASSERT_GT(expected.size(), LARGE_TEXT_BYTES);
    EXPECT_TRUE(shows_view("output"));
    // The view holds the converted text itself; output_text, like input_text, adds a newline on
    // reading.
    EXPECT_EQ(*find<LargeTextView>("output_view")->text().text, expected);
    EXPECT_EQ(window().output_text(), expected + "\n");
    EXPECT_TRUE(find<QWidget>("output_note")->isVisible());

    // The scripted save dialog returns this path, so Save writes there without a person.
    dialogs_.save_answer = path_to_qstring(root() / "large.psv");
    window().save_output();
    settle();
    // The file gets the whole result, without the newline that output_text adds.
    EXPECT_EQ(read_bytes(root() / "large.psv"), expected);

    // In German the separator becomes a period; only the end of the output note is checked because
    // its line count is not fixed here.
    window().set_language("de");
    EXPECT_TRUE(label_text("output_note").endsWith("MB: ganz gezeigt, nur lesbar"));
    EXPECT_EQ(label_text("input_note"), "70.002 Zeilen, 6 MB: ganz gezeigt, nur lesbar");

    // After the swap the result is the input and the formats change places, so PSV 2022 becomes
    // the source and OBS80 the target.
    window().swap_input_output();
    settle();
    EXPECT_EQ(window().input_text(), expected + "\n");
    EXPECT_EQ(window().output_text(), input + "\n");
    EXPECT_EQ(window().source_format(), "ades-psv-2022");
    EXPECT_EQ(window().target_format(), "obs80");
    EXPECT_TRUE(shows_view("input"));
    // Here the ruler is visible only beside the pane that holds the OBS80 text.
    EXPECT_FALSE(find<QWidget>("input_ruler")->isVisible());
    EXPECT_TRUE(find<QWidget>("output_ruler")->isVisible());  // the OBS80 input moved there

    // A small text goes back to the editable pane, and the note goes.
    window().set_output_text("small");
    EXPECT_FALSE(shows_view("output"));
    // The editor must be writable again after it held a large text.
    EXPECT_FALSE(find<QPlainTextEdit>("output_pane")->isReadOnly());
    EXPECT_FALSE(find<QWidget>("output_note")->isVisible());
    EXPECT_EQ(window().output_text(), "small\n");
}

TEST_F(LargeTexts, PastingALargeTextMovesThePaneToTheView) {
    window().set_input_text("before after");
    auto* editor = find<QPlainTextEdit>("input_pane");
    QTextCursor cursor = editor->textCursor();
    // Offset 7 lies just after "before ", so the paste lands between the two words.
    cursor.setPosition(7);
    editor->setTextCursor(cursor);
    const std::string pasted = many_observations(30000);  // 2.4 MB
    QApplication::clipboard()->setText(to_qstring(pasted));
    editor->paste();
    EXPECT_TRUE(shows_view("input"));
    EXPECT_EQ(window().input_text(), "before " + pasted + "after\n");
    EXPECT_TRUE(find<QWidget>("input_note")->isVisible());
}

}  // namespace
}  // namespace vantiro::gui::testing
