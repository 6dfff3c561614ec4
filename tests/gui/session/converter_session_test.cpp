// The window's rules: a result never stands beside another file's input, unsaved output is never
// lost without a question, questions name their answers, numbers follow the language.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

namespace fs = std::filesystem;

// Checks the session behind the window, without widgets. It covers the conversion request, the
// question before unsaved output is replaced or the window closes, and the refusal of binary
// files. It also covers validation findings, proposed save names, XML blocks saved one per file,
// the output format and numbers that follow the language. The fixture offers view_ for texts,
// status and listed lines, files_ for named file contents with a write-failure switch, and
// dialogs_ for queued answers and recorded requests. The helper counts overlapping matches by
// resuming one byte past each hit.
std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

using Session = SessionTest;

TEST_F(Session, RequestIsTheTypedSelectionOptionsAndFileName) {
    // The selection is typed: formats and engine are values, not strings.
    start("en", Selection{.source = Format::obs80(),
                          .target = Format::ades_psv(AdesVersion::V2017),
                          .engine = Engine::Iau});
    session().set_options({.include_provisional_with_number = false, .archive = true});
    open("data/night.obs", obs80_text());
    const ConversionRequest request = session().request();
    EXPECT_EQ(request.target, Format::ades_psv(AdesVersion::V2017));
    EXPECT_EQ(request.source, Format::obs80());
    EXPECT_FALSE(request.options.include_provisional_with_number);
    EXPECT_TRUE(request.options.archive);
    // Only the file name reaches the request; "data/night.obs" gives "night.obs".
    EXPECT_EQ(request.filename, "night.obs");
    EXPECT_EQ(session().selection().engine, Engine::Iau);
}

// The case: the first file's result must not be saved under the second file's name.
class OpeningWithUnsavedOutput : public SessionTest {
protected:
    // Converting first.obs leaves unsaved output; the result is kept for comparison, and
    // second.obs is placed among the files so that opening it reaches the question.
    void SetUp() override {
        SessionTest::SetUp();
        open("first.obs", obs80_text());
        session().convert();
        ASSERT_TRUE(session().output_unsaved());
        result_ = view_.output;
        files_.files["second.obs"] = obs80_text(1);
    }

    // The first file's conversion output, which must survive a cancelled replacement.
    std::string result_;
};

TEST_F(OpeningWithUnsavedOutput, AsksWithNamedChoices) {
    session().open("second.obs");
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    const Question& question = dialogs_.questions[0];
    EXPECT_EQ(question.title, "Unsaved output");
    EXPECT_EQ(question.text, "The output has not been saved. Save it before it is replaced?");
    EXPECT_EQ(question.choices, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    // Index 2 is the "Cancel" label, the choice taken when the question is closed.
    EXPECT_EQ(question.cancel_choice, 2u);
}

TEST_F(OpeningWithUnsavedOutput, CancelKeepsTheFirstFileAndItsResult) {
    dialogs_.answers = {"Cancel"};
    session().open("second.obs");
    EXPECT_EQ(session().current_filename(), "first.obs");
    EXPECT_EQ(view_.input, obs80_text());
    EXPECT_EQ(view_.output, result_);
    EXPECT_TRUE(session().output_unsaved());
    // The leading "* " in the title marks the output as unsaved.
    EXPECT_EQ(session().window_title(), "* first.obs – Vantiro");
}

TEST_F(OpeningWithUnsavedOutput, DiscardOpensTheFileAndClearsTheOutput) {
    dialogs_.answers = {"Discard"};
    session().open("second.obs");
    EXPECT_EQ(session().current_filename(), "second.obs");
    EXPECT_EQ(view_.input, obs80_text(1));
    EXPECT_EQ(view_.output, "");
    EXPECT_FALSE(session().output_unsaved());
    EXPECT_EQ(session().output_kind(), OutputKind::Empty);
    EXPECT_EQ(session().window_title(), "second.obs – Vantiro");
    EXPECT_EQ(view_.status, "second.obs: obs80");
    // Only first.obs and second.obs exist, so nothing was written.
    EXPECT_TRUE(files_.files.size() == 2u);  // nothing saved
}

TEST_F(OpeningWithUnsavedOutput, SaveWritesTheResultUnderTheFirstNameThenOpens) {
    dialogs_.answers = {"Save"};
    dialogs_.save_answer = "first.xml";
    session().open("second.obs");
    ASSERT_EQ(dialogs_.save_requests.size(), 1u);
    EXPECT_EQ(dialogs_.save_requests[0].proposed_name, "first.xml");
    // The proposal comes from the first file's name and the XML output; the file holds the result
    // with trailing whitespace trimmed and one newline added.
    EXPECT_EQ(files_.files.at("first.xml"), std::string(text::trim_right(result_)) + "\n");
    EXPECT_EQ(session().current_filename(), "second.obs");
    EXPECT_EQ(view_.output, "");
    // view_.saved records each path the session wrote.
    EXPECT_EQ(view_.saved, std::vector<fs::path>{"first.xml"});
}

// The first open answers Save, the write fails and shows an error, and the open stops; the second
// answers Save but cancels the save dialog.
TEST_F(OpeningWithUnsavedOutput, AFailedOrCancelledSaveKeepsEverything) {
    files_.writes_fail = true;
    dialogs_.answers = {"Save", "Save"};
    dialogs_.save_answer = "first.xml";
    session().open("second.obs");
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "Cannot write first.xml: Permission denied");

    dialogs_.save_answer.reset();  // the user cancels the save dialog
    session().open("second.obs");
    // Neither attempt replaced the first file, its output or the unsaved mark.
    EXPECT_EQ(session().current_filename(), "first.obs");
    EXPECT_EQ(view_.output, result_);
    EXPECT_TRUE(session().output_unsaved());
}

// Output already saved, or output of blanks only, asks nothing before it is replaced.
TEST_F(Session, OpeningAsksNothingWhenTheOutputIsSavedOrBlank) {
    open("first.obs", obs80_text());
    session().convert();
    dialogs_.save_answer = "first.xml";
    session().save();
    open("second.obs", obs80_text(1));

    // output_edited tells the session that the pane changed; a text of only " \n" counts as
    // nothing to lose.
    view_.output = " \n";
    session().output_edited();
    open("third.obs", obs80_text(1));
    EXPECT_TRUE(dialogs_.questions.empty());
    EXPECT_EQ(session().current_filename(), "third.obs");
}

TEST_F(Session, ABinaryFileIsRefusedAsNotText) {
    open("first.obs", obs80_text());
    // The length 16 keeps the embedded NUL bytes that a plain C string would cut off at the first
    // zero.
    open("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    ASSERT_EQ(dialogs_.errors.size(), 1u);
    EXPECT_EQ(dialogs_.errors[0], "image.png is not a text file.");
    EXPECT_EQ(session().current_filename(), "first.obs");
    EXPECT_EQ(view_.input, obs80_text());

    start("de");
    // Two NUL bytes alone are refused as well, with the message in German after start("de").
    open("image.png", std::string("\0\0", 2));
    EXPECT_EQ(dialogs_.errors.back(), "image.png ist keine Textdatei.");
}

// Validate asks the same question as Open; after Discard the findings replace the result and need
// no saving.
TEST_F(Session, ValidateAsksBeforeReplacingUnsavedOutput) {
    open("night.obs", obs80_text());
    session().convert();
    const std::string result = view_.output;

    dialogs_.answers = {"Cancel"};
    session().validate();
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    EXPECT_EQ(dialogs_.questions[0].choices, (std::vector<std::string>{"Save", "Discard", "Cancel"}));
    EXPECT_EQ(view_.output, result);
    EXPECT_TRUE(session().output_unsaved());

    dialogs_.answers = {"Discard"};
    session().validate();
    EXPECT_EQ(view_.output, "Validation found no local problems.\n");
    EXPECT_EQ(view_.status, "Validation found no local problems.");
    EXPECT_EQ(session().output_kind(), OutputKind::Findings);
    EXPECT_FALSE(session().output_unsaved());
    EXPECT_EQ(session().window_title(), "night.obs – Vantiro");
    EXPECT_TRUE(session().may_close());  // the findings need no saving
}

// Each case pairs an input with its expected listed lines; an empty list means the sample file is
// checked by its first skipped line instead.
TEST_F(Session, FindingsAreListedWithTheLinesTheyAreAbout) {
    const std::vector<std::pair<std::string, SkippedLines>> cases = {
        {"# version=2022\n"
         "permID|mode|stn|obsTime|ra|dec|astCat\n"
         "433|CCD|I41|2024-01-01T00:00:00Z|360.0|10.0|Gaia3\n"
         "433|CCD|I41|2024-01-01T01:00:00Z|10.0|95.0|Gaia3\n",
         {{3, "Observation 1: invalid RA.", "433|CCD|I41|2024-01-01T00:00:00Z|360.0|10.0|Gaia3"},
          {4, "Observation 2: invalid Dec.", "433|CCD|I41|2024-01-01T01:00:00Z|10.0|95.0|Gaia3"}}},
        {fixture_text("sample_with_skipped.obs"), {}},
        {"", {{0, "No observations found.", ""}}},
    };
    for (const auto& [input, expected] : cases) {
        view_.input = input;
        session().validate();
        EXPECT_EQ(view_.list.kind, ListedLines::Kind::Findings);
        if (!expected.empty()) {
            EXPECT_EQ(view_.list.lines, expected) << input;
            continue;
        }
        // The skipped line of the sample, with its number and text.
        ASSERT_FALSE(view_.list.lines.empty()) << view_.output;
        EXPECT_EQ(view_.list.lines[0].line_number, 11u);
        EXPECT_TRUE(view_.list.lines[0].text.starts_with("01566         C2024 01 15.2x011"));
        EXPECT_EQ(view_.output.substr(0, view_.output.find('\n')), "Validation messages:");
    }
}

// A file that is not UTF-8 is read in another encoding, and every conversion of it lists that, as
// the command line reports it; a UTF-8 file or a swapped-in text carries no such note.
TEST_F(Session, AConversionListsThatTheFileWasNotUtf8) {
    std::string latin = obs80_text(1);
    latin.insert(latin.find('\n'), " Caf\xE9");  // "COD I41 Café" in Windows-1252
    for (const Engine engine : {Engine::Own, Engine::Iau}) {
        start("en", Selection{.target = Format::ades_xml(AdesVersion::V2022), .engine = engine});
        open("latin.obs", latin);
        // The byte 0xE9 is decoded as Windows-1252 and shows as é.
        EXPECT_EQ(view_.input.substr(0, view_.input.find('\n')), "COD I41 Caf\u00E9");
        session().convert();
        ASSERT_FALSE(view_.list.lines.empty()) << view_.status;
        EXPECT_EQ(view_.list.kind, ListedLines::Kind::Skipped);
        EXPECT_EQ(view_.list.lines[0],
                  (SkippedLine{1, "The input is not valid UTF-8 (first at line 1, byte 12); it was read as "
                                  "Windows-1252.", ""}));

        // The conversion before left unsaved output, so the next open needs an answer.
        dialogs_.answers = {"Discard"};
        open("plain.obs", obs80_text(1));
        session().convert();
        // A UTF-8 file lists nothing; the first line is streamed only when this fails.
        EXPECT_TRUE(view_.list.lines.empty()) << view_.list.lines[0].reason;
    }
}

// Three save requests are made: after converting, after validating, and after opening another
// file.
TEST_F(Session, SaveProposesNamesByWhatTheOutputHolds) {
    open("night.obs", obs80_text());
    session().convert();
    session().select({.source = Format::obs80(), .target = Format::ades_psv(AdesVersion::V2022)});
    session().save();  // cancelled
    dialogs_.answers = {"Discard"};
    session().validate();
    session().save();
    open("next.obs", obs80_text(1));
    session().save();
    ASSERT_EQ(dialogs_.save_requests.size(), 3u);
    // The result is ADES XML whatever the selector shows by now.
    EXPECT_EQ(dialogs_.save_requests[0].proposed_name, "night.xml");
    EXPECT_EQ(dialogs_.save_requests[0].suffix, "xml");
    // Findings are proposed as a text file named after the input with "-validation".
    EXPECT_EQ(dialogs_.save_requests[1].proposed_name, "night-validation.txt");
    EXPECT_EQ(dialogs_.save_requests[1].suffix, "txt");
    // After next.obs is opened, the proposal follows the selected PSV target.
    EXPECT_EQ(dialogs_.save_requests[2].proposed_name, "next.psv");
}

// No answer is queued, so the first Convert is cancelled and leaves the output and status empty.
TEST_F(Session, BlockQuestionNamesItsChoicesAndFollowsThem) {
    view_.input = fixture_text("three_blocks.xml");
    session().convert();  // cancelled
    ASSERT_EQ(dialogs_.questions.size(), 1u);
    const Question& question = dialogs_.questions[0];
    EXPECT_EQ(question.title, "Multiple ADES blocks");
    EXPECT_TRUE(question.text.starts_with("3 ADES blocks were found.\n\nMerge: ")) << question.text;
    EXPECT_EQ(question.choices, (std::vector<std::string>{"Merge", "Separately", "Cancel"}));
    // Merge is the default choice.
    EXPECT_EQ(question.default_choice, 0u);
    EXPECT_EQ(view_.output, "");
    EXPECT_EQ(view_.status, "");

    // Queued answers go to successive questions: Separately, then Merge.
    dialogs_.answers = {"Separately", "Merge"};
    session().convert();
    EXPECT_EQ(occurrences(view_.output, "<ades"), 3u);
    session().convert();
    EXPECT_EQ(occurrences(view_.output, "<ades"), 1u);
    EXPECT_EQ(occurrences(view_.output, "<optical"), 3u);

    // After a restart in German the labels and the question text are German.
    start("de");
    session().convert();
    EXPECT_EQ(dialogs_.questions.back().choices,
              (std::vector<std::string>{"Zusammenführen", "Einzeln", "Abbrechen"}));
    EXPECT_TRUE(dialogs_.questions.back().text.starts_with("3 ADES-Blöcke wurden gefunden.\n\nZusammenführen: "));
}

// Blocks converted separately into XML are one document each: the pane shows them one after
// another, and Save writes each into a numbered file, as the command line does with -o.
TEST_F(Session, SeparateXmlBlocksAreSavedAsOneFileEach) {
    // Separately splits the three blocks into three XML documents in one pane.
    open("night.xml", fixture_text("three_blocks.xml"));
    dialogs_.answers = {"Separately"};
    session().convert();
    EXPECT_EQ(occurrences(view_.output, "<?xml"), 3u);
    EXPECT_TRUE(view_.status.starts_with("Converted into 3 XML documents, one per block.")) << view_.status;

    dialogs_.save_answer = "out/night.xml";
    session().save();
    // The chosen name is not written itself; numbered files -1 to -3 are written beside it.
    EXPECT_FALSE(files_.files.contains("out/night.xml"));
    for (const std::string_view name : {"out/night-1.xml", "out/night-2.xml", "out/night-3.xml"}) {
        ASSERT_TRUE(files_.files.contains(name)) << name;
        const std::string& written = files_.files[name];
        EXPECT_EQ(occurrences(written, "<?xml"), 1u) << name;
        EXPECT_EQ(occurrences(written, "</ades>"), 1u) << name;
        EXPECT_TRUE(written.ends_with("</ades>\n")) << name;
    }
    // After all parts are written, the output counts as saved.
    EXPECT_EQ(view_.status, "3 XML documents saved, one file each: out/night-1.xml to out/night-3.xml");
    EXPECT_FALSE(session().output_unsaved());

    // Merged, or separately into PSV, the output is one text in the file chosen.
    for (const auto& [answer, target] : {std::pair{"Merge", Format::ades_xml(AdesVersion::V2022)},
                                         std::pair{"Separately", Format::ades_psv(AdesVersion::V2022)}}) {
        // Clearing the files counts only what this save writes.
        files_.files.clear();
        session().select({.source = session().selection().source, .target = target});
        dialogs_.answers = {answer};
        session().convert();
        EXPECT_TRUE(view_.status.starts_with("Converted")) << answer;
        EXPECT_EQ(view_.status.find("documents"), std::string::npos) << answer;
        session().save();
        EXPECT_EQ(files_.files.size(), 1u) << answer;
        // The save dialog still answers out/night.xml, so even the PSV output lands under that
        // name.
        EXPECT_TRUE(files_.files.contains("out/night.xml")) << answer;
    }
}

// Closing is allowed with nothing to lose, refused on Cancel or a failed save, and allowed after a
// successful save or a Discard.
TEST_F(Session, ClosingAsksAndSavesAtOnce) {
    EXPECT_TRUE(session().may_close());  // nothing to lose
    open("night.obs", obs80_text());
    session().convert();

    dialogs_.answers = {"Cancel"};
    EXPECT_FALSE(session().may_close());
    EXPECT_EQ(dialogs_.questions.back().text, "The output has not been saved. Save it before closing?");

    files_.writes_fail = true;
    dialogs_.answers = {"Save"};
    dialogs_.save_answer = "night.xml";
    // The failed write shows an error and keeps the window open.
    EXPECT_FALSE(session().may_close());
    EXPECT_EQ(dialogs_.errors.size(), 1u);

    files_.writes_fail = false;
    dialogs_.answers = {"Save"};
    EXPECT_TRUE(session().may_close());
    EXPECT_TRUE(files_.files.at("night.xml").starts_with("<?xml"));

    // A new conversion makes the output unsaved again for the Discard case.
    session().convert();
    dialogs_.answers = {"Discard"};
    EXPECT_TRUE(session().may_close());
}

// Typed output counts as unsaved even without an opened file, and the title shows "* Vantiro".
TEST_F(Session, EditingTheOutputMarksItUnsaved) {
    view_.output = "my notes";
    session().output_edited();
    EXPECT_TRUE(session().output_unsaved());
    EXPECT_EQ(session().window_title(), "* Vantiro");
    dialogs_.answers = {"Cancel"};
    EXPECT_FALSE(session().may_close());
}

// No output means no output format; an obs80 to obs80 conversion gives obs80.
TEST_F(Session, OutputFormatFollowsWhatTheOutputHolds) {
    open("night.obs", obs80_text());
    EXPECT_EQ(session().input_format(), Format::obs80());
    EXPECT_EQ(session().output_format(), std::nullopt);
    session().select({.source = Format::obs80(), .target = Format::obs80()});
    session().convert();
    EXPECT_EQ(session().output_format(), Format::obs80());

    // After a swap the output holds the former input, read as OBS80.
    session().select({.source = Format::obs80(), .target = Format::ades_xml(AdesVersion::V2017)});
    session().swap();
    EXPECT_EQ(session().output_format(), Format::obs80());
    EXPECT_EQ(session().selection().source, Format::ades_xml(AdesVersion::V2017));
    EXPECT_EQ(view_.swaps, 1);

    // Opening another file clears the output, and with it the output format.
    open("other.obs", obs80_text(1));
    EXPECT_EQ(session().output_format(), std::nullopt);
}

// Each of the 1,234 lines that are not observations is listed, and the count uses the language's
// thousands separator.
TEST_F(Session, NumbersFollowTheLanguage) {
    std::string input = obs80_text(1);
    for (int i = 0; i < 1234; ++i) {
        input += "not an observation line\n";
    }
    for (const auto& [language, status] :
         {std::pair{"en", "Converted. 1,234 input lines were skipped or changed; they are listed below."},
          std::pair{"de", "Konvertiert. 1.234 Eingabezeilen wurden übersprungen oder geändert; die Liste steht unten."}}) {
        start(language);
        view_.input = input;
        session().convert();
        EXPECT_EQ(view_.status, status);
        EXPECT_EQ(view_.list.lines.size(), 1234u);
    }

    // Still German from the loop's last restart.
    WorkProgress progress;
    EXPECT_EQ(session().progress_status(progress), std::nullopt);  // nothing read yet
    view_.input = std::string(4000, 'x');
    session().convert();  // fails, but sets the size the percentage refers to
    // 1000 of the 4000 bytes read gives 25 %, and the observation count uses German separators.
    progress.report(1234567, 1000);
    EXPECT_EQ(session().progress_status(progress), "1.234.567 Beobachtungen gelesen, 25 %");
}

}  // namespace
}  // namespace vantiro::gui::testing
