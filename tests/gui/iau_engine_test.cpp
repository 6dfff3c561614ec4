// Converting with the engine "iau" from the window: the reference route's paths, its messages
// in the error box, and no working folder left behind in logs/.
#include <gtest/gtest.h>

#include <vector>

#include "core/pipeline.hpp"
#include "support/build_paths.hpp"
#include "support/named_conversions.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

namespace fs = std::filesystem;

// An ADES XML 2017 document with one optical observation, used where no iau route leads from its
// format to the target.
constexpr std::string_view ADES_XML_2017 =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ades version=\"2017\"><obsBlock>\n"
    "<obsContext><observatory><mpcCode>I41</mpcCode></observatory></obsContext>\n"
    "<obsData><optical><provID>2024 AB1</provID><mode>CCD</mode><stn>I41</stn>\n"
    "<obsTime>2024-01-15T02:57:46.08Z</obsTime><ra>56.30142</ra><dec>12.58242</dec>\n"
    "<astCat>Gaia3</astCat></optical></obsData></obsBlock></ades>\n";

class IauEngine : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The engine comes from the settings the window starts with.
        start_with_settings(R"({"language": "en", "engine": "iau"})");
    }

    void TearDown() override {
        // logs/ stays; the working folders inside it do not.
        if (fs::exists(root() / "logs")) {
            // logs/ itself may stay, but any working folder left inside it fails the test.
            EXPECT_TRUE(fs::is_empty(root() / "logs"));
        }
    }

    void open(std::string_view name) {
        // The stubbed open dialog returns the named fixture.
        dialogs_.open_answer = fixture(name);
        window().open_file();
        settle();
    }

    // The one error box of the last conversion, or "no error".
    QString error_message() const {
        // back() takes the most recent error box, so an earlier one from the same test does not
        // hide it.
        return dialogs_.errors.empty() ? QString("no error") : dialogs_.errors.back().message;
    }
};

TEST_F(IauEngine, PsvSourceGivesTheOwnEnginesResult) {
    // Reads a PSV file from the source tree.
    const std::string psv = vantiro::read_text(
        vantiro::test_support::source_dir().string() + "/tests/data/psv/observations_2022.psv");
    window().set_input_text(psv);
    window().set_target_format("ades-xml-2017");
    window().convert();
    settle();
    EXPECT_EQ(error_message(), "no error");
    // The output equals the own engine's conversion of the same input, though iau is selected.
    EXPECT_EQ(window().output_text(),
              convert_text(window().input_text(), "ades-xml-2017") + "\n");
    // The table's "abc" is no right ascension: the own engine reports it.
    EXPECT_EQ(window().status_text(), "Converted. 1 input lines were skipped or changed; they are listed below.");
    // logs/ is created even on this route; TearDown then requires it to be empty.
    EXPECT_TRUE(fs::is_directory(root() / "logs"));
}

TEST_F(IauEngine, Obs80ToXmlIsTheReferenceConvertersSubmissionXml) {
    open("sample.obs");
    window().set_target_format("ades-xml-2017");
    window().convert();
    settle();
    EXPECT_EQ(error_message(), "no error");
    const std::string output = window().output_text();
    // The output carries version 2022 although ades-xml-2017 was chosen.
    EXPECT_NE(output.find("<ades version=\"2022\">"), std::string::npos) << output;
    EXPECT_NE(output.find("<provID>2024 AB1</provID>"), std::string::npos);
    // Output in submission mode has no precRA element.
    EXPECT_EQ(output.find("<precRA>"), std::string::npos);  // submission mode
    EXPECT_EQ(window().status_text(), "Converted.");
}

TEST_F(IauEngine, BlocksConvertedSeparatelyAreJoinedByEmptyLines) {
    open("three_blocks.xml");
    window().set_target_format("obs80");
    // Answers "Separately" to the window's question about the three blocks.
    dialogs_.answer = "Separately";
    window().convert();
    settle();
    EXPECT_EQ(error_message(), "no error");
    const std::string output = window().output_text();
    EXPECT_TRUE(output.starts_with("COD I41\n")) << output;
    // Each later block follows exactly one empty line.
    EXPECT_NE(output.find("\n\nCOD F51\n"), std::string::npos) << output;
    EXPECT_NE(output.find("\n\nCOD T05\n"), std::string::npos) << output;
    // The joined text ends with one LF; the pane adds its own.
    EXPECT_TRUE(output.ends_with("T05\n\n")) << output;
    // No gap of two empty lines appears anywhere.
    EXPECT_EQ(output.find("\n\n\n"), std::string::npos) << output;
}

TEST_F(IauEngine, UnsupportedPairShowsThePairAndKeepsTheOutput) {
    window().set_input_text(ADES_XML_2017);
    // An earlier output is set so the test can see that a refused pair keeps it.
    window().set_output_text("earlier output");
    window().set_target_format("ades-xml-2022");
    window().convert();
    settle();
    EXPECT_EQ(error_message(),
              "IAU backend path not implemented for ades-xml-2017 -> ades-xml-2022");
    EXPECT_EQ(window().output_text(), "earlier output\n");
}

class IauEngineWithoutToolkit : public IauEngine {
protected:
    void SetUp() override {
        // Replaces the base setup entirely: the window is built here with a toolkit data folder
        // that is empty.
        ASSERT_TRUE(folder_.isValid());
        ASSERT_TRUE(empty_toolkit_.isValid());
        AppLocations locations{root(), vantiro::test_support::source_dir(), root()};
        // Points the reference toolkit at the empty folder, so the ADES master file cannot be
        // found.
        locations.reference_toolkit.data_directory = qstring_to_path(empty_toolkit_.path());
        window_ = std::make_unique<ConverterApp>(dialogs_, locations);
        window_->show();
        // No settings file is written here, so the language is set directly.
        window().set_language("en");
    }

    QTemporaryDir empty_toolkit_;
};

TEST_F(IauEngineWithoutToolkit, ConvertShowsWhyTheToolkitIsUnavailable) {
    open("sample.obs");
    // Without a settings file, the engine is chosen through the selector.
    choose("engine_selector", "iau");
    window().convert();
    settle();
    // The path that the error message must name, inside the empty toolkit folder.
    const fs::path master = qstring_to_path(empty_toolkit_.path()) / "xml" / "adesmaster.xml";
    EXPECT_EQ(error_message(), to_qstring("IAU backend unavailable: cannot find the ADES "
                                          "master file " + master.string()));
    // The output pane stays empty.
    EXPECT_EQ(window().output_text(), "\n");
}

// The lines the reference converter leaves out are listed below the panes and counted in the
// status line; an empty input is refused in the user's words, as with the own engine.
TEST_F(IauEngine, SkippedLinesAreListedAndEmptyInputIsRefused) {
    window().set_input_text(
        "COD I41\n"
        "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n"
        "     K24A01B  C2024 13 45.13512 03 45 14.02 +12 35 03.1          18.6 GV     I41\n");
    window().convert();
    settle();
    EXPECT_EQ(error_message(), "no error");
    ASSERT_EQ(window().skipped_lines().size(), 1u);
    EXPECT_EQ(window().skipped_lines()[0].line_number, 3u);
    EXPECT_TRUE(find<QWidget>("skipped_lines")->isVisible());
    EXPECT_TRUE(window().status_text().starts_with("Converted. 1 input lines"))
        << window().status_text();

    // Input made only of spaces and line breaks counts as empty.
    window().set_input_text(" \n\n");
    window().convert();
    settle();
    EXPECT_EQ(error_message(), "There is nothing to convert: the input is empty.");
}

}  // namespace
}  // namespace vantiro::gui::testing
