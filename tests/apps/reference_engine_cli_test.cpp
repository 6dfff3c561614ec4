// The `vantiro` command line's way to the reference toolkit (convert --engine iau, validate
// --schema), and --version on every program.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project_version.hpp"
#include "support/run_command.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using vantiro::test_support::CommandOutcome;
using vantiro::test_support::read_bytes;
using vantiro::test_support::write_bytes;

const fs::path kBin = vantiro::test_support::binary_dir() / "bin";
const std::string kObs80 = vantiro::test_support::fixture("gui/sample.obs").string();
const std::string kPsv = vantiro::test_support::fixture("psv/observations_2022.psv").string();
const std::string kSubmission = vantiro::test_support::fixture("reference/submission.xml").string();

// Drops everything up to and including the first newline, so two XML outputs compare equal when
// only their declarations differ. With no newline, find returns npos and npos + 1 wraps to 0, so
// the whole text is kept.
std::string without_first_line(const std::string& text) { return text.substr(text.find('\n') + 1); }

class ReferenceEngineCli : public ::testing::Test {
protected:
    // Runs the vantiro program itself; every argument list handed in starts with the subcommand.
    CommandOutcome vantiro(const std::vector<std::string>& arguments, const std::string& stdin_bytes = {}) const {
        return tool("vantiro", arguments, stdin_bytes);
    }
    CommandOutcome tool(const std::string& name, const std::vector<std::string>& arguments,
                        const std::string& stdin_bytes = {}) const {
        // An empty stdin_bytes takes this branch, so run_command gets no input file at all.
        // Otherwise the bytes are first written to a file named input in the scratch folder and
        // that path is passed.
        if (stdin_bytes.empty()) return vantiro::test_support::run_command(scratch_.path(), kBin / name, arguments);
        // The file is overwritten on each call, so only the latest input stays;
        // left_in_working_folder skips it by this name.
        write_bytes(scratch_ / "input", stdin_bytes);
        return vantiro::test_support::run_command(scratch_.path(), kBin / name, arguments,
                                                  (scratch_ / "input").string());
    }
    // What the commands left in the working folder besides the files a test put there.
    std::vector<std::string> left_in_working_folder() const {
        std::vector<std::string> names;
        // Walks only the top level of the scratch folder. The order of names is whatever the
        // directory iterator yields, so callers compare the result only against empty.
        for (const auto& entry : fs::directory_iterator(scratch_.path())) {
            const std::string name = entry.path().filename().string();
            if (name != "input") names.push_back(name);
        }
        return names;
    }

    // One scratch folder per test. Every command runs with it as working directory, so relative
    // names such as out.psv or out.xml refer into it.
    const vantiro::test_support::ScratchDir scratch_;
};

// For each of the thirteen programs, --version must print exactly the program name, a space, the
// project version and a newline, with status 0, and --help must mention --version.
TEST_F(ReferenceEngineCli, EveryProgramPrintsItsVersion) {
    const std::string version(vantiro::PROJECT_VERSION);
    for (const char* name : {"vantiro", "mpc80coltoxml", "xmltompc80col", "psvtoxml", "xmltopsv", "jsontoxml",
                             "xmltojson", "valsubmit", "valgeneral", "valall", "validate", "valades", "readxmlpy"}) {
        const CommandOutcome outcome = tool(name, {"--version"});
        EXPECT_EQ(outcome.status, 0) << name;
        EXPECT_EQ(outcome.out, std::string(name) + " " + version + "\n") << name;
        EXPECT_THAT(tool(name, {"--help"}).out, HasSubstr("--version")) << name;
    }
}

TEST_F(ReferenceEngineCli, ConvertsObs80ThroughTheToolkitsSubmissionMode) {
    // The --engine iau output is compared with the toolkit's own mpc80coltoxml --submission run on
    // the same file.
    const CommandOutcome iau = vantiro({"convert", "--engine", "iau", "--to", "ades-xml-2022", kObs80});
    ASSERT_EQ(iau.status, 0) << iau.err;
    const CommandOutcome toolkit = tool("mpc80coltoxml", {"--submission", kObs80});
    // The same document; only the spelling of the encoding in the declaration differs.
    EXPECT_EQ(without_first_line(iau.out), without_first_line(toolkit.out));

    // To PSV through that XML, into a file; from standard input the same.
    ASSERT_EQ(vantiro({"convert", "--engine", "iau", "--to", "psv", kObs80, "-o", "out.psv"}).status, 0);
    // The XML from the first conversion is written to a file so that xmltopsv can convert it; the
    // PSV written through -o must match that byte for byte.
    write_bytes(scratch_ / "middle.xml", iau.out);
    EXPECT_EQ(read_bytes(scratch_ / "out.psv"), tool("xmltopsv", {"middle.xml"}).out);
    // With no input file the OBS80 text comes from standard input, and the target xml must give
    // the same bytes as ades-xml-2022 from the file.
    EXPECT_EQ(vantiro({"convert", "--engine", "iau", "--to", "xml"}, read_bytes(kObs80)).out, iau.out);
    // out.psv was written by the convert above, so this validation depends on that step having run
    // first.
    EXPECT_EQ(vantiro({"validate", "--schema", "general", "out.psv"}).out, "general is OK\n");
}

// With --engine iau a PSV input goes to the own engine, so its output must equal both the default
// run and an explicit --engine own.
TEST_F(ReferenceEngineCli, TheIauEngineSendsPsvToTheOwnEngineAndKeepsTheExitStatuses) {
    EXPECT_EQ(vantiro({"convert", "--engine", "iau", "--to", "obs80", kPsv}).out,
              vantiro({"convert", "--to", "obs80", kPsv}).out);
    EXPECT_EQ(vantiro({"convert", "--engine", "own", "--to", "obs80", kPsv}).out,
              vantiro({"convert", "--to", "obs80", kPsv}).out);

    // An ADES XML input aimed at the older XML version has no IAU path: status 1, nothing on
    // standard output, and a message naming both formats.
    const CommandOutcome unsupported = vantiro({"convert", "--engine", "iau", "--to", "ades-xml-2017", kSubmission});
    EXPECT_EQ(unsupported.status, 1);
    EXPECT_EQ(unsupported.out, "");
    EXPECT_EQ(unsupported.err, "IAU backend path not implemented for ades-xml-2022 -> ades-xml-2017\n");

    // An unknown engine name is a usage error with status 2.
    EXPECT_EQ(vantiro({"convert", "--engine", "reference", "--to", "xml", kObs80}).status, 2);
    // None of these runs named an output file, so nothing may be left in the scratch folder.
    EXPECT_TRUE(left_in_working_folder().empty());
}

// --strict means the same for both engines, and a result without observations from an input
// that had lines is no result.
TEST_F(ReferenceEngineCli, TheIauEngineFailsWhenStrictAndALineWasLeftOutOrNothingWasConverted) {
    const std::string with_skipped = vantiro::test_support::fixture("gui/sample_with_skipped.obs").string();
    // The fixture has one line that cannot be converted. Without --strict the rest converts with
    // status 0, and the skipped line is reported on standard error with its line number and text.
    const CommandOutcome lenient = vantiro({"convert", "--engine", "iau", "--to", "xml", with_skipped});
    EXPECT_EQ(lenient.status, 0) << lenient.err;
    EXPECT_THAT(lenient.out, HasSubstr("<optical>"));
    EXPECT_THAT(lenient.err, HasSubstr("warning: 1 line: "));
    EXPECT_THAT(lenient.err, HasSubstr("(first: line 11: 01566         C2024 01 15.2x011"));

    // A file with known content shows that a failing strict run leaves an existing output
    // untouched.
    write_bytes(scratch_ / "out.xml", "old");
    const CommandOutcome strict =
        vantiro({"convert", "--engine", "iau", "--strict", "--to", "xml", with_skipped, "-o", "out.xml"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_THAT(strict.err, HasSubstr("error: 1 line: "));
    EXPECT_EQ(read_bytes(scratch_ / "out.xml"), "old");
    // The clean sample passes --strict, so the failure above comes from the skipped line and not
    // from the switch itself.
    EXPECT_EQ(vantiro({"convert", "--engine", "iau", "--strict", "--to", "xml", kObs80}).status, 0);

    // A single line that becomes no observation, so one line is read and nothing is converted.
    const std::string nothing_usable = "boops        C2014 01 01.26257 05 32 35.55 +13 59 45.0          19.1 Vq~0yn5G96\n";
    // Both the XML and the PSV target must refuse the empty result with status 1 and print no
    // output.
    for (const char* target : {"xml", "psv"}) {
        const CommandOutcome empty = vantiro({"convert", "--engine", "iau", "--to", target}, nothing_usable);
        EXPECT_EQ(empty.status, 1) << target;
        EXPECT_EQ(empty.out, "") << target;
        EXPECT_THAT(empty.err, HasSubstr("no input line became an observation (1 read)")) << target;
    }
    // The toolkit converter reports the same case on standard output, with status 255 and no ades
    // document.
    const CommandOutcome toolkit = tool("mpc80coltoxml", {}, nothing_usable);
    EXPECT_EQ(toolkit.status, 255);
    EXPECT_THAT(toolkit.out, HasSubstr("Error no input line became an observation (1 read)"));
    EXPECT_THAT(toolkit.out, Not(HasSubstr("<ades")));
    // out.xml was planted by this test, so it is removed before checking that the runs left
    // nothing behind.
    fs::remove(scratch_ / "out.xml");
    EXPECT_TRUE(left_in_working_folder().empty());
}

// XML to OBS80: what the toolkit's writer could not write as it was (a trkSub shortened) stands in
// the output and fails --strict.
TEST_F(ReferenceEngineCli, TheIauEnginesObs80DiagnosticsCountForStrict) {
    // The fixture holds a trkSub too long for OBS80; the writer drops its first character and says
    // so.
    const std::string input = vantiro::test_support::fixture("bridge/trksub_too_long.xml").string();
    const std::string reason = "trkSub ABCDEFGH is too long for obs80, removing the first character";
    const CommandOutcome lenient = vantiro({"convert", "--engine", "iau", "--to", "obs80", input});
    EXPECT_EQ(lenient.status, 0) << lenient.err;
    // The warning appears twice: inside the converted text on standard output, and as a line
    // diagnostic on standard error.
    EXPECT_THAT(lenient.out, HasSubstr("Warning: " + reason)) << "the message stands in the output";
    EXPECT_THAT(lenient.err, HasSubstr("warning: 1 line: " + reason)) << lenient.err;

    const CommandOutcome strict =
        vantiro({"convert", "--engine", "iau", "--strict", "--to", "obs80", input, "-o", "out.obs"});
    EXPECT_EQ(strict.status, 1);
    EXPECT_THAT(strict.err, HasSubstr("error: 1 line: " + reason)) << strict.err;
    // A strict failure writes no output file; out.obs did not exist before, so it must still not
    // exist.
    EXPECT_FALSE(fs::exists(scratch_ / "out.obs"));
    // kSubmission converts without any diagnostic, so --strict succeeds on it.
    EXPECT_EQ(vantiro({"convert", "--engine", "iau", "--strict", "--to", "obs80", kSubmission}).status, 0);
}

TEST_F(ReferenceEngineCli, ValidatesXmlAndPsvAgainstTheToolkitsSchemas) {
    // The name after --schema chooses the validator, and its verdict line goes to standard output.
    const CommandOutcome submit = vantiro({"validate", "--schema", "submit", kSubmission});
    EXPECT_EQ(submit.status, 0) << submit.err;
    EXPECT_EQ(submit.out, "submit is OK\n");
    EXPECT_EQ(vantiro({"validate", "--schema", "general"}, read_bytes(kSubmission)).out, "general is OK\n");

    // A PSV input goes through psvtoxml first.
    const std::string psv = tool("xmltopsv", {kSubmission}).out;
    // The PSV text from xmltopsv comes in on standard input; vantiro must recognise it as PSV and
    // still give the general schema's verdict.
    const CommandOutcome from_psv = vantiro({"validate", "--schema", "general"}, psv);
    EXPECT_EQ(from_psv.status, 0) << from_psv.out << from_psv.err;
    EXPECT_EQ(from_psv.out, "general is OK\n");

    // Precisions are not accepted in a submission.
    std::string general_only = read_bytes(kSubmission);
    // 14 is the length of "<band>G</band>". Replacing it with itself plus a precRA element keeps
    // the document valid for the general schema but not for submit.
    general_only.replace(general_only.find("<band>G</band>"), 14, "<band>G</band>\n<precRA>0.001</precRA>");
    write_bytes(scratch_ / "general_only.xml", general_only);
    const CommandOutcome failed = vantiro({"validate", "--schema", "submit", "general_only.xml"});
    // Unlike the toolkit's valsubmit, which exits 0 on a failed verdict, vantiro validate ends a
    // failed verdict with status 1.
    EXPECT_EQ(failed.status, 1);
    EXPECT_THAT(failed.out, StartsWith("submit has failed:\n"));
    EXPECT_THAT(failed.out, HasSubstr("precRA"));
    EXPECT_EQ(vantiro({"validate", "--schema", "general", "general_only.xml"}).status, 0);

    fs::remove(scratch_ / "general_only.xml");
    EXPECT_TRUE(left_in_working_folder().empty());  // no report files
}

TEST_F(ReferenceEngineCli, SchemaValidationRefusesOtherInputs) {
    // An OBS80 input is refused with status 1 and a message naming the format that was found.
    const CommandOutcome obs80 = vantiro({"validate", "--schema", "submit", kObs80});
    EXPECT_EQ(obs80.status, 1);
    EXPECT_EQ(obs80.err, "The schema validators check ADES XML or PSV; the input is obs80.\n");
    // all is not accepted as a schema name here, so the run ends as a usage error with status 2.
    EXPECT_EQ(vantiro({"validate", "--schema", "all", kSubmission}).status, 2);
    // A file that does not exist fails with status 1 and its name in the message.
    const CommandOutcome missing = vantiro({"validate", "--schema", "submit", "missing.xml"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("missing.xml"));
}

}  // namespace
