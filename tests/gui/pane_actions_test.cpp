// Convert, Validate and the swap of the panes.
#include <gtest/gtest.h>

#include <algorithm>

#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

// Drives the window through Convert, Validate and the pane swap. It checks both panes' text, the
// status line and what the scripted dialogs recorded. The fixture starts an English window, and
// open() answers the open dialog with a fixture file before calling open_file. The tests call
// settle() after each action before reading results. This constant is a single-block ADES XML 2017
// document for the tests that select a mismatching source.
constexpr std::string_view ADES_XML_2017 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ades version=\"2017\">\n"
    "  <obsBlock>\n"
    "    <obsContext><observatory><mpcCode>I41</mpcCode></observatory></obsContext>\n"
    "    <obsData>\n"
    "      <optical><provID>2024 AB1</provID><mode>CCD</mode><stn>I41</stn>\n"
    "        <obsTime>2024-01-15T02:57:46.08Z</obsTime><ra>56.30142</ra><dec>12.58242</dec>\n"
    "        <astCat>Gaia3</astCat></optical>\n"
    "    </obsData>\n"
    "  </obsBlock>\n"
    "</ades>\n";

// There is no "# version" line, so the version cannot be read from the text itself.
constexpr std::string_view PSV_WITHOUT_VERSION =
    "permID|mode|stn|obsTime|ra|dec|astCat\n"
    "433|CCD|I41|2024-01-01T00:00:00Z|10.0|10.0|Gaia3\n";

// Counts every start position of word, resuming one byte past each hit, so overlapping matches
// count: "aa" occurs twice in "aaa".
std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos;
         at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

class PaneActions : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start_with_settings(R"({"language": "en"})");
    }

    // The scripted open dialog answers with the fixture's path, so open_file loads it without a
    // person.
    void open(std::string_view name) {
        dialogs_.open_answer = fixture(name);
        window().open_file();
        settle();
    }
};

TEST_F(PaneActions, ConvertsObs80WithoutAQuestion) {
    open("sample.obs");
    window().convert();
    settle();
    // A plain OBS80 input asks nothing before converting.
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_TRUE(dialogs_.errors.empty()) << to_utf8(dialogs_.errors.front().message);
    // ADES has no element for the sample's ACK line: it is listed.
    EXPECT_EQ(window().status_text(), "Converted. 1 input lines were skipped or changed; they are listed below.");
    const std::string output = window().output_text();
    EXPECT_TRUE(output.starts_with("<?xml")) << output;
    // With only the language set, the output is ADES XML of version 2022.
    EXPECT_NE(output.find("version=\"2022\""), std::string::npos);
    EXPECT_NE(output.find("2024 AB1"), std::string::npos);
}

// The selected obs80 source contradicts the detected ADES XML 2017, so the conversion stops with
// the core's message and the old output and status stay.
TEST_F(PaneActions, MismatchShowsTheCoreMessageAndKeepsTheOutput) {
    window().set_input_text(ADES_XML_2017);
    window().set_output_text("earlier output");
    window().set_source_format("obs80");
    window().convert();
    settle();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].title, "Vantiro");
    EXPECT_EQ(dialogs_.errors[0].message,
              "Selected source format 'obs80' does not match detected format 'ades-xml-2017'.");
    // The earlier output is kept, read back with the added newline.
    EXPECT_EQ(window().output_text(), "earlier output\n");
    EXPECT_EQ(window().status_text(), "Ready.");
}

// The empty input fails in German; the box title stays the program name.
TEST_F(PaneActions, ErrorBoxTitleFollowsTheLanguage) {
    window().set_language("de");
    window().convert();
    settle();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].title, "Vantiro");
    EXPECT_EQ(dialogs_.errors[0].message, "Es gibt nichts zu konvertieren: die Eingabe ist leer.");
}

// One ADES XML file with three blocks asks Merge, Separately or Cancel on every Convert; the
// scripted dialogs pick the choice whose label equals answer.
TEST_F(PaneActions, ThreeBlocksAskOnceAndFollowTheAnswer) {
    open("three_blocks.xml");
    window().set_output_text("earlier output");

    // Cancel leaves the earlier output and the status from opening untouched.
    dialogs_.answer = "Cancel";
    window().convert();
    settle();
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0].title, "Multiple ADES blocks");
    EXPECT_TRUE(dialogs_.questions[0].text.starts_with("3 ADES blocks were found.\n\nMerge: "));
    EXPECT_EQ(window().output_text(), "earlier output\n");
    EXPECT_EQ(window().status_text(), "three_blocks.xml: ades-xml-2022");
    EXPECT_TRUE(dialogs_.errors.empty());

    dialogs_.answer = "Separately";
    window().convert();
    settle();
    // Separately writes one <ades document per block.
    EXPECT_EQ(occurrences(window().output_text(), "<ades"), 3u) << window().output_text();
    EXPECT_TRUE(window().status_text().starts_with("Converted into 3 XML documents, one per block."))
        << window().status_text();

    dialogs_.answer = "Merge";
    window().convert();
    settle();
    EXPECT_EQ(occurrences(window().output_text(), "<ades"), 1u) << window().output_text();
    EXPECT_EQ(occurrences(window().output_text(), "<optical"), 3u);
    // Three Converts asked three times, once each.
    EXPECT_EQ(dialogs_.questions.size(), 3u);
    EXPECT_TRUE(dialogs_.errors.empty());
}

TEST_F(PaneActions, ValidationWithoutFindings) {
    open("sample.obs");
    window().validate();
    settle();
    // The headline is followed by an empty line, plus the newline added on reading.
    EXPECT_EQ(window().output_text(), "Validation found no local problems.\n\n");
    EXPECT_EQ(window().status_text(), "Validation found no local problems.");
}

TEST_F(PaneActions, ValidationListsFindingsAfterTheHeadline) {
    // The first row's RA is 360.0 and the second row's Dec is 95.0, and each gives one finding
    // numbered by observation.
    window().set_input_text(
        "# version=2022\n"
        "permID|mode|stn|obsTime|ra|dec|astCat\n"
        "433|CCD|I41|2024-01-01T00:00:00Z|360.0|10.0|Gaia3\n"
        "433|CCD|I41|2024-01-01T01:00:00Z|10.0|95.0|Gaia3\n");
    window().validate();
    settle();
    EXPECT_EQ(window().output_text(),
              "Validation messages:\nObservation 1: invalid RA.\nObservation 2: invalid Dec.\n");
    EXPECT_EQ(window().status_text(), "Validation messages:");
}

// Validate checks the selected source format in the same way as Convert.
TEST_F(PaneActions, ValidationFailureShowsTheMessage) {
    window().set_input_text(ADES_XML_2017);
    window().set_output_text("earlier output");
    window().set_source_format("ades-psv-2022");
    window().validate();
    settle();
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0].message,
              "Selected source format 'ades-psv-2022' does not match detected format "
              "'ades-xml-2017'.");
    EXPECT_EQ(window().output_text(), "earlier output\n");
    EXPECT_EQ(window().status_text(), "Ready.");
}

TEST_F(PaneActions, SwapWithEmptyOutputMovesTheInputOver) {
    window().set_input_text("abc  \n\n\n");
    window().swap_input_output();
    settle();
    // The empty output moves into the input pane and reads back as one newline.
    EXPECT_EQ(window().input_text(), "\n");
    EXPECT_EQ(window().output_text(), "abc  \n\n");  // empty lines gone, blanks kept
    EXPECT_EQ(window().status_text(), "Input and output swapped.");
}

TEST_F(PaneActions, SwapExchangesSelectedFormats) {
    window().set_source_format("ades-psv-2017");
    window().set_target_format("obs80");
    window().set_input_text("in");
    window().set_output_text("out\n");
    window().swap_input_output();
    settle();
    EXPECT_EQ(window().source_format(), "obs80");
    EXPECT_EQ(window().target_format(), "ades-psv-2017");
    // Each text reads back with one added newline, so "out\n" shows as "out\n\n".
    EXPECT_EQ(window().input_text(), "out\n\n");
    EXPECT_EQ(window().output_text(), "in\n\n");
}

// With the source on auto, the swap makes the old target the source and the detected input format
// the new target; when no version is found or the input is empty, the target falls back to obs80.
TEST_F(PaneActions, SwapFromAutoTargetsTheDetectedFormat) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {ADES_XML_2017, "ades-xml-2017"},
        {PSV_WITHOUT_VERSION, "obs80"},  // version undetermined
        {"", "obs80"},
    };
    for (const auto& [input, target] : cases) {
        window().set_source_format("auto");
        window().set_target_format("ades-psv-2022");
        window().set_input_text(input);
        window().swap_input_output();
        settle();
        EXPECT_EQ(window().source_format(), "ades-psv-2022") << input;
        EXPECT_EQ(window().target_format(), target) << input;
    }
}

// The .psv name of the opened file settles the version that detection from the text cannot.
TEST_F(PaneActions, SwapUsesAndThenForgetsTheOpenedFile) {
    const QString path = write_file("batch.psv", PSV_WITHOUT_VERSION);
    dialogs_.open_answer = path;
    window().open_file();
    settle();
    EXPECT_EQ(window().source_format(), "ades-psv-2022");  // the .psv name decides the version
    window().set_source_format("auto");
    window().swap_input_output();
    settle();
    EXPECT_EQ(window().target_format(), "ades-psv-2022");
    // After the first swap the window keeps no file path or name.
    EXPECT_FALSE(window().current_path().has_value());
    EXPECT_EQ(window().current_filename(), "");

    window().set_source_format("auto");
    window().swap_input_output();  // the PSV text is back in the input pane, now without a name
    settle();
    window().set_source_format("auto");
    window().swap_input_output();
    settle();
    // Without a file name the PSV version stays undetermined, so the target falls back to obs80 as
    // in the auto swap cases.
    EXPECT_EQ(window().target_format(), "obs80");
}

}  // namespace
}  // namespace vantiro::gui::testing
