// Runs the reference toolkit's command-line tools as a user would: from files and from
// standard input, in a scratch working directory that receives the report files.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using vantiro::test_support::read_bytes;
using vantiro::test_support::write_bytes;

// The tools are run from the build tree, while kData points at the toolkit's schema and stylesheet
// files in the source tree.
const fs::path kTools = vantiro::test_support::binary_dir() / "bin";
const fs::path kSubmission = vantiro::test_support::fixture("reference/submission.xml");
const fs::path kData = vantiro::test_support::source_dir() / "reference" / "data";

// Wraps a word in single quotes for the shell, and each embedded quote becomes '\'' (close,
// escaped quote, reopen). For example, it's becomes 'it'\''s', so paths and arguments with spaces
// or quotes reach the tool as one word.
std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// status is the exit code, or -1 when the shell did not exit normally; out and err hold the
// captured streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class ToolkitTools : public ::testing::Test {
protected:
    // The folder given as TMPDIR must exist before any run, because tests check afterwards that it
    // is empty to show the tools removed their temporary files.
    ToolkitTools() { fs::create_directories(temporaryFolder()); }

    // Runs `tool` in the scratch folder with `arguments`, `input` on standard input and its
    // own temporary folder.
    Outcome run(const std::string& tool, const std::vector<std::string>& arguments,
                const std::string& input = "") const {
        // Standard input always comes from a file, empty when no input is given, so a tool never
        // waits on the terminal.
        write_bytes(scratch_ / "stdin", input);
        // The cd makes relative arguments and the report files written by the validators land in
        // the scratch folder. TMPDIR sends the tools' temporary files to a folder the test can
        // inspect.
        std::string command = "cd " + shellQuoted(scratch_.path().string()) +
                              " && TMPDIR=" + shellQuoted(temporaryFolder().string()) + " " +
                              shellQuoted((kTools / tool).string());
        for (const std::string& argument : arguments) {
            command += " " + shellQuoted(argument);
        }
        // Both output streams go to files in the scratch folder and are read back, so stdin,
        // stdout and stderr are names a test must not use for its own files.
        command += " < stdin > stdout 2> stderr";
        // std::system runs the line through the shell and returns a wait status. WIFEXITED and
        // WEXITSTATUS turn it into the exit code, and any status that is not a normal exit becomes
        // -1.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(scratch_ / "stdout"),
                read_bytes(scratch_ / "stderr")};
    }

    fs::path temporaryFolder() const { return scratch_ / "tmp"; }
    bool temporaryFolderIsEmpty() const { return fs::is_empty(temporaryFolder()); }
    std::string fileInScratch(const std::string& name) const { return read_bytes(scratch_ / name); }
    bool existsInScratch(const std::string& name) const { return fs::exists(scratch_ / name); }
    // Returns the full path so that a test can hand it to a tool or point a link at it.
    fs::path writeInScratch(const std::string& name, const std::string& bytes) const {
        write_bytes(scratch_ / name, bytes);
        return scratch_ / name;
    }

    const vantiro::test_support::ScratchDir scratch_;
};

// Replaces only the first occurrence. text must contain from, because an npos position makes
// std::string::replace throw std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

const std::string kSubmissionText = read_bytes(kSubmission);
// Precisions are not accepted in a submission; precRA stands on line 44.
const std::string kGeneralOnly =
    replaced(kSubmissionText, "<band>G</band>", "<band>G</band>\n<precRA>0.001</precRA>");

// Every tool's --help must begin with its one-line description and mention the standard input
// default and the utf-8 input encoding. A few tools are then checked for the texts of their own
// arguments.
TEST_F(ToolkitTools, HelpShowsTheDescriptionAndDefaults) {
    const std::vector<std::pair<std::string, std::string>> tools = {
        {"valsubmit", "Validate XML against submit schema"},
        {"valgeneral", "Validate XML against general schema"},
        {"valall", "Validate XML against all schemas"},
        {"validate", "Validate XML"},
        {"valades", "Validate XML against ADES master and a chosen schema."},
        {"mpc80coltoxml", "Convert MPC obs80 to ADES XML."},
        {"xmltompc80col", "Convert ADES XML to MPC obs80 format."},
        {"psvtoxml", "Convert ADES PSV to XML."},
        {"xmltopsv", "Convert ADES XML to PSV"},
        {"jsontoxml", "Convert ADES JSON to XML"},
        {"xmltojson", "Convert ADES XML to JSON"},
    };
    for (const auto& [tool, description] : tools) {
        const Outcome help = run(tool, {"--help"});
        EXPECT_EQ(help.status, 0) << tool;
        EXPECT_THAT(help.out, StartsWith(description + "\n")) << tool;
        EXPECT_THAT(help.out, HasSubstr("(default: standard input)")) << tool;
        EXPECT_THAT(help.out, HasSubstr("The text encoding of the input. (default: utf-8)"))
            << tool;
    }
    // The short form -h is accepted as well as --help.
    EXPECT_THAT(run("valsubmit", {"-h"}).out, HasSubstr("XML file to check against schema"));
    EXPECT_THAT(run("jsontoxml", {"--help"}).out,
                HasSubstr("The output file to write conversion to (default: standard output)"));
    EXPECT_THAT(run("readxmlpy", {"--help"}).out, HasSubstr("XML file to read"));
    EXPECT_THAT(
        run("mpc80coltoxml", {"--help"}).out,
        HasSubstr("check validity of input obs80, but do not output XML file (default: off)"));
    const std::string obs80Help = run("xmltompc80col", {"--help"}).out;
    EXPECT_THAT(obs80Help, HasSubstr("XML file name (default: standard input)"));
    EXPECT_THAT(obs80Help, HasSubstr("obs80 file name (default: standard output)"));
    EXPECT_THAT(obs80Help,
                HasSubstr("Export Time, RA, and DEC in lower precision. (default: off)"));
}

// Each entry pairs a tool with arguments it must refuse: too many files, an unknown encoding,
// missing files, an unknown switch. All must end with status 2, a usage line on standard error and
// nothing on standard output.
TEST_F(ToolkitTools, UsageErrorsEndWithStatusTwo) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> misfits = {
        {"valsubmit", {"a.xml", "b.xml"}},
        {"valgeneral", {"--input-encoding", "klingon", "a.xml"}},
        {"validate", {}},
        {"valades", {"master.xml"}},
        {"xmltojson", {"--nosuch"}},
        {"readxmlpy", {}},
    };
    for (const auto& [tool, arguments] : misfits) {
        const Outcome outcome = run(tool, arguments);
        EXPECT_EQ(outcome.status, 2) << tool;
        EXPECT_THAT(outcome.err, StartsWith("Usage: " + tool)) << tool;
        EXPECT_EQ(outcome.out, "") << tool;
    }
    // The --name=value spelling of the encoding option is parsed too, and the bad value is named
    // in the message.
    EXPECT_THAT(run("valall", {"--input-encoding=klingon"}).err,
                HasSubstr("unknown encoding 'klingon'"));
}

// A verdict goes both to standard output and into a report file in the working folder named after
// the tool.
TEST_F(ToolkitTools, ValsubmitOnAValidFileAndOnStandardInput) {
    const Outcome fromFile = run("valsubmit", {kSubmission.string()});
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, "submit is OK\n");
    EXPECT_EQ(fileInScratch("valsubmit.file"), "submit is OK\n");

    // Read from standard input, the tool must leave nothing behind in TMPDIR.
    const Outcome fromInput = run("valsubmit", {}, kSubmissionText);
    EXPECT_EQ(fromInput.status, 0);
    EXPECT_EQ(fromInput.out, "submit is OK\n");
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

TEST_F(ToolkitTools, InvalidCandidateIsReportedWithExitZero) {
    writeInScratch("candidate.xml", kGeneralOnly);
    const Outcome outcome = run("valsubmit", {"candidate.xml"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.out, StartsWith("submit has failed:\n"));
    EXPECT_THAT(outcome.out, HasSubstr("candidate.xml:44: Element 'precRA'"));
    // The report file holds only the verdict line, without the details printed on standard output.
    EXPECT_EQ(fileInScratch("valsubmit.file"), "submit has failed: \n");

    // valall checks four schemas in turn and writes one line for each. precRA fails both submit
    // variants but passes both general ones.
    const Outcome all = run("valall", {"candidate.xml"});
    EXPECT_EQ(all.status, 0);
    EXPECT_EQ(fileInScratch("valall.file"),
              "submit has failed: \nsubmithuman has failed: \ngeneral is OK\ngeneralhuman is OK\n");
}

// A symbolic link planted where the report file goes is not followed. The verdict is still
// printed, but the run ends with status 1 and the linked file keeps its content.
TEST_F(ToolkitTools, AReportLinkPlantedInTheFolderIsRefusedAndTheVerdictStillPrinted) {
    const fs::path victim = writeInScratch("victim", "precious\n");
    fs::create_symlink(victim, scratch_ / "valsubmit.file");
    const Outcome outcome = run("valsubmit", {kSubmission.string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "submit is OK\n");
    EXPECT_THAT(outcome.err, HasSubstr("valsubmit: Cannot write 'valsubmit.file' through the symbolic link"));
    EXPECT_EQ(fileInScratch("victim"), "precious\n");
}

// A document that is not well formed gives no verdict: status 1, the file and line on standard
// error, and an earlier report file removed instead of left with a stale verdict.
TEST_F(ToolkitTools, MalformedCandidateEndsWithStatusOneAndNoReport) {
    writeInScratch("broken.xml", "<ades><obsBlock></ades>");
    for (const std::string tool : {"valsubmit", "valgeneral", "valall"}) {
        // The planted report shows that an earlier verdict does not outlive a failed run.
        writeInScratch(tool + ".file", "submit is OK\n");  // an earlier run's
        const Outcome outcome = run(tool, {"broken.xml"});
        EXPECT_EQ(outcome.status, 1) << tool;
        EXPECT_THAT(outcome.err, HasSubstr("broken.xml:1")) << tool;
        EXPECT_EQ(outcome.out, "") << tool;
        EXPECT_FALSE(existsInScratch(tool + ".file")) << tool;
    }
    // An empty standard input counts as malformed too.
    EXPECT_EQ(run("valgeneral", {}, "").status, 1) << "an empty standard input";
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

// validate takes a schema path before the document and names that path in its verdict, while
// valades takes the master file and a stylesheet first.
TEST_F(ToolkitTools, ValidateTakesTheSchemaFirstAndValadesMasterAndStylesheetFirst) {
    const std::string schema = (kData / "xsd" / "general.xsd").string();
    const Outcome validated = run("validate", {schema, kSubmission.string()});
    EXPECT_EQ(validated.status, 0);
    EXPECT_EQ(validated.out, schema + " is OK\n");
    EXPECT_EQ(fileInScratch("validate.file"), schema + " is OK\n");

    const std::string master = (kData / "xml" / "adesmaster.xml").string();
    const std::string stylesheet = (kData / "xslt" / "xsd" / "submitxsd.xslt").string();
    const Outcome valid = run("valades", {master, stylesheet, kSubmission.string()});
    EXPECT_EQ(valid.status, 0);
    // On success valades prints nothing to either stream.
    EXPECT_EQ(valid.out + valid.err, "");

    // On failure it exits 1 with the schema error on standard error and writes no valades.file.
    const Outcome invalid = run("valades", {master, stylesheet}, kGeneralOnly);
    EXPECT_EQ(invalid.status, 1);
    EXPECT_THAT(invalid.err, HasSubstr("Element 'precRA'"));
    EXPECT_FALSE(existsInScratch("valades.file"));
}

// A header line, an observation and a line that is no observation at all.
const std::string kObs80 =
    "COD G96\n"
    "     K14A00A* C2014 01 01.26257 05 32 35.55 +13 59 45.0          19.1 Vq~0yn5G96\n"
    "boops        C2014 01 01.26257 05 32 35.55 +13 59 45.0          19.1 Vq~0yn5G96\n";

TEST_F(ToolkitTools, Mpc80coltoxmlReportsBadLinesAndConvertsTheRest) {
    const Outcome outcome = run("mpc80coltoxml", {}, kObs80);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, StartsWith("Error in line  3\n"));
    EXPECT_THAT(outcome.out,
                HasSubstr("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades version=\"2022\">"));
    EXPECT_THAT(outcome.out, HasSubstr("<provID>2014 AA</provID>"));
    // Without --submission the output carries precTime.
    EXPECT_THAT(outcome.out, HasSubstr("<precTime>"));

    writeInScratch("in.obs", kObs80);
    // With --submission precTime is left out, and the second file argument names the output.
    EXPECT_EQ(run("mpc80coltoxml", {"--submission", "in.obs", "out.xml"}).status, 0);
    EXPECT_THAT(fileInScratch("out.xml"), HasSubstr("<provID>2014 AA</provID>"));
    EXPECT_THAT(fileInScratch("out.xml"), Not(HasSubstr("<precTime>")));
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

// A reader that stops early (`| head`) ends the tool with SIGPIPE while it copies the result
// to standard output; a run killed outright leaves its named files for the next run to remove.
TEST_F(ToolkitTools, NothingIsLeftInTheTemporaryFolderWhenTheReaderGoesAwayOrARunWasKilled) {
    // 3000 copies of the 81 characters just after the header line give far more output than the
    // 100 bytes head reads, so the tool is still writing when the pipe closes.
    std::string many;
    for (int i = 0; i < 3000; ++i) many += kObs80.substr(kObs80.find('\n') + 1, 81);
    writeInScratch("many.obs", many);
    const std::string command = "cd " + shellQuoted(scratch_.path().string()) +
                                " && TMPDIR=" + shellQuoted(temporaryFolder().string()) + " " +
                                shellQuoted((kTools / "mpc80coltoxml").string()) +
                                " < many.obs 2>/dev/null | head -c 100 > head.out";
    // The pipeline's status is that of head, its last command, so it is 0 even when the tool was
    // ended by SIGPIPE. What matters here is only that TMPDIR is empty afterwards.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(fileInScratch("head.out").size(), 100u);
    EXPECT_TRUE(temporaryFolderIsEmpty());

    // The number in the name is above any process id, so no running process owns this file and the
    // next run must remove it.
    const std::string killed = "vantiro-stdout-999999999-abcdef";  // above any process id
    writeInScratch("tmp/" + killed, "");
    // Process 1 is always running, so a file carrying that id belongs to a live process and must
    // be kept.
    writeInScratch("tmp/vantiro-stdin-1-abcdef", "");  // init is running
    // The leftover cleanup happens on a run of xmltopsv, a different tool from the one whose files
    // are planted.
    EXPECT_EQ(run("xmltopsv", {kSubmission.string()}).status, 0);
    EXPECT_FALSE(existsInScratch("tmp/" + killed));
    EXPECT_TRUE(existsInScratch("tmp/vantiro-stdin-1-abcdef"));
}

// The progress line comes every million lines; blank lines count, and convert fast.
TEST_F(ToolkitTools, Mpc80coltoxmlKeepsItsProgressOutOfADocumentOnStandardOutput) {
    // One observation followed by a million blank lines, so the line counter reaches 1000000 and
    // the progress line is printed once.
    const std::string observation = kObs80.substr(kObs80.find('\n') + 1, 81);
    writeInScratch("long.obs", observation + std::string(1'000'000, '\n'));
    const Outcome piped = run("mpc80coltoxml", {"--nosplit", "long.obs"});
    EXPECT_EQ(piped.status, 0) << piped.err;
    EXPECT_THAT(piped.out, StartsWith("<?xml"));
    // With the XML going to standard output, the progress line is sent to standard error so the
    // document stays readable.
    EXPECT_THAT(piped.err, HasSubstr("at line 1000000\n"));

    const Outcome toFile = run("mpc80coltoxml", {"--nosplit", "long.obs", "out.xml"});
    EXPECT_EQ(toFile.out, "at line 1000000\n") << "beside an output file it stays where it was";
    EXPECT_THAT(fileInScratch("out.xml"), StartsWith("<?xml"));
}

// --val-only reports bad lines on standard output but writes no XML and leaves nothing in TMPDIR.
TEST_F(ToolkitTools, Mpc80coltoxmlValOnlyChecksWithoutOutputAndFailuresEndWith255) {
    writeInScratch("in.obs", kObs80);
    const Outcome checked = run("mpc80coltoxml", {"--val-only", "in.obs"});
    EXPECT_EQ(checked.status, 0);
    EXPECT_THAT(checked.out, StartsWith("Error in line  3\n"));
    EXPECT_THAT(checked.out, Not(HasSubstr("<?xml")));
    EXPECT_TRUE(temporaryFolderIsEmpty());

    // Naming an output file together with --val-only is refused with status 255. The error and the
    // usage text go to standard output, and no file is created.
    const Outcome refused = run("mpc80coltoxml", {"--val-only", "in.obs", "out.xml"});
    EXPECT_EQ(refused.status, 255);
    EXPECT_THAT(refused.out, StartsWith("Error Error: cannot request output file for --val-only\n"
                                        "Convert MPC obs80 to ADES XML.\nUsage: mpc80coltoxml"));
    EXPECT_FALSE(existsInScratch("out.xml"));

    // A lone byte 0xE9 is not valid UTF-8, so the default input encoding rejects it with status
    // 255.
    const Outcome undecodable = run("mpc80coltoxml", {}, "caf\xE9\n");
    EXPECT_EQ(undecodable.status, 255);
    EXPECT_THAT(undecodable.out, StartsWith("Error standard input is not valid UTF-8 text\n"));
}

// A plain conversion writes the header and full precision. --lowPrec shortens the time, RA and Dec
// fields, and --noHeader drops the COD line.
TEST_F(ToolkitTools, Xmltompc80colSwitchesAndEncodings) {
    const Outcome plain = run("xmltompc80col", {kSubmission.string()});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_THAT(plain.out, StartsWith("COD I41\n"));
    EXPECT_THAT(plain.out, HasSubstr("C2024 03 01.04309608 13 49.629-12 20 44.44"));

    const Outcome coarse = run("xmltompc80col", {"--lowPrec", "--noHeader"}, kSubmissionText);
    EXPECT_EQ(coarse.status, 0) << coarse.err;
    EXPECT_THAT(coarse.out, StartsWith("00433         C2024 03 01.04310 08 13 49.63 -12 20 44.4 "));

    // The name is given in UTF-8, and cp1252 writes ö as the single byte 0xF6 in the output file.
    writeInScratch("named.xml", replaced(kSubmissionText, "A. Observer", "A. Bj\xC3\xB6rk"));
    EXPECT_EQ(run("xmltompc80col", {"named.xml", "out.obs", "--output-encoding", "cp1252"}).status,
              0);
    EXPECT_THAT(fileInScratch("out.obs"), HasSubstr("CON A. Bj\xF6rk, Example Hill"));
    // ASCII cannot hold ö, so the run fails with status 1, names the code point, and prints no
    // partial text.
    const Outcome ascii = run("xmltompc80col", {"named.xml", "--output-encoding", "ascii"});
    EXPECT_EQ(ascii.status, 1);
    EXPECT_THAT(ascii.err, HasSubstr("U+00F6 cannot be written in US-ASCII"));
    EXPECT_EQ(ascii.out, "");
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

TEST_F(ToolkitTools, PsvConvertersBetweenFilesAndStandardStreams) {
    // The xmltopsv output is fed back through psvtoxml, and the result must still pass the submit
    // schema.
    const Outcome psv = run("xmltopsv", {kSubmission.string()});
    EXPECT_EQ(psv.status, 0) << psv.err;
    EXPECT_THAT(psv.out, StartsWith("# version=2022\n# observatory\n! mpcCode I41\n"));

    const Outcome xml = run("psvtoxml", {}, psv.out);
    EXPECT_EQ(xml.status, 0) << xml.err;
    EXPECT_THAT(xml.out,
                StartsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades version=\"2022\">"));
    writeInScratch("back.xml", xml.out);
    EXPECT_EQ(run("valsubmit", {"back.xml"}).out, "submit is OK\n");

    writeInScratch("in.psv", psv.out);
    // A latin-1 output is declared as ISO-8859-1 in the XML declaration.
    EXPECT_EQ(run("psvtoxml", {"in.psv", "out.xml", "--output-encoding", "latin-1"}).status, 0);
    EXPECT_THAT(fileInScratch("out.xml"),
                StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

// A PSV header line that matches no observation type is a structural error. The result is status
// 255, the message on standard output, nothing on standard error and no output file.
TEST_F(ToolkitTools, PsvtoxmlStructuralErrorIsReportedWithStatus255AndNoOutput) {
    // Not a header line of any kind of observation.
    writeInScratch("bad.psv", "# version=2022\npermID|stn\n433|I41\n");
    const Outcome outcome = run("psvtoxml", {"bad.psv", "out.xml"});
    EXPECT_EQ(outcome.status, 255);
    EXPECT_EQ(outcome.out, "No matching header type\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(existsInScratch("out.xml"));

    // When reading standard input and writing standard output, the message is the whole output.
    const Outcome piped = run("psvtoxml", {}, fileInScratch("bad.psv"));
    EXPECT_EQ(piped.status, 255);
    EXPECT_EQ(piped.out, "No matching header type\n") << "no converted text follows the message";
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

// The names hold non-ASCII UTF-8 characters. xmltojson indents by four spaces, turns the attribute
// into @version and the repeated element into an array, and jsontoxml with - for both files must
// give back the XML byte for byte.
TEST_F(ToolkitTools, JsonToolsRoundTripThroughPipesWithNonAscii) {
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades version=\"2022\">\n"
        "  <name>Ji\xC5\x99\xC3\xAD \xC4\x8C</name>\n  <name>Z\xC3\xBCrich</name>\n</ades>\n";
    const Outcome json = run("xmltojson", {}, xml);
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              "{\n    \"ades\": {\n        \"@version\": \"2022\",\n        \"name\": [\n"
              "            \"Ji\xC5\x99\xC3\xAD \xC4\x8C\",\n            \"Z\xC3\xBCrich\"\n"
              "        ]\n    }\n}");
    const Outcome back = run("jsontoxml", {"-", "-"}, json.out);
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(back.out, xml);

    writeInScratch("in.json", json.out);
    // In a latin-1 output file ü becomes the single byte 0xFC.
    EXPECT_EQ(run("jsontoxml", {"in.json", "out.xml", "--output-encoding", "latin-1"}).status, 0);
    EXPECT_THAT(fileInScratch("out.xml"), HasSubstr("<name>Z\xFCrich</name>"));
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

TEST_F(ToolkitTools, FailuresGoToStandardErrorWithStatusOne) {
    // A truncated JSON document fails with status 1 and a message prefixed by the tool name.
    const Outcome notJson = run("jsontoxml", {}, "{\"ades\": ");
    EXPECT_EQ(notJson.status, 1);
    EXPECT_THAT(notJson.err, StartsWith("jsontoxml: "));
    EXPECT_THAT(notJson.err, HasSubstr("parse error"));
    EXPECT_EQ(notJson.out, "");

    fs::create_directories(scratch_ / "folder");
    // An existing folder given as the output name is refused with status 1.
    const Outcome folder = run("xmltojson", {kSubmission.string(), "folder"});
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.err, "xmltojson: folder is not a filename\n");

    // A lone 0xE9 fails as UTF-8. Declared as latin-1 it is read as é and written in the JSON as
    // its UTF-8 bytes.
    const Outcome latin1 = run("xmltojson", {}, "<a>\xE9</a>");
    EXPECT_EQ(latin1.status, 1);
    EXPECT_THAT(latin1.err, HasSubstr("standard input is not valid UTF-8 text"));
    EXPECT_EQ(run("xmltojson", {"--input-encoding", "latin-1"}, "<a>\xE9</a>").out,
              "{\n    \"a\": \"\xC3\xA9\"\n}");
    EXPECT_TRUE(temporaryFolderIsEmpty());
}

// The element tree is printed with two more spaces of indentation per level and the attributes in
// braces. Each optical element is announced and its fields are listed.
TEST_F(ToolkitTools, ReadxmlpyPrintsTheTree) {
    const Outcome outcome = run("readxmlpy", {kSubmission.string()});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_THAT(outcome.out,
                StartsWith(" ades: {'version': '2022'}\n   obsBlock\n     obsContext\n"));
    EXPECT_THAT(outcome.out, HasSubstr("       optical\n         OPTICAL ELEMENT LIST FOUND\n"
                                       "         permID = 433\n"));
    // A missing file fails with status 1 and its name on standard error.
    const Outcome absent = run("readxmlpy", {"absent.xml"});
    EXPECT_EQ(absent.status, 1);
    EXPECT_THAT(absent.err, HasSubstr("absent.xml"));
}

}  // namespace

namespace {

// A warning stays out of the converted text on standard output, so that the text reads back.
TEST_F(ToolkitTools, XmltompcWarnsOnStandardErrorNotInTheText) {
    // The trkSub A1234567 is too long for OBS80 and loses its first character.
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsContext><observatory><mpcCode>I41"
        "</mpcCode></observatory></obsContext><obsData><optical><trkSub>A1234567</trkSub><mode>CCD</mode>"
        "<stn>I41</stn><obsTime>2024-01-01T00:00:00Z</obsTime><ra>1</ra><dec>2</dec><astCat>Gaia2</astCat>"
        "</optical></obsData></obsBlock></ades>\n";
    const Outcome outcome = run("xmltompc80col", {}, xml);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The converted text holds only the header and observation lines, while the warning goes to
    // standard error alone.
    EXPECT_THAT(outcome.out, StartsWith("COD I41\n     1234567  C2024 01 01.000000"));
    EXPECT_EQ(outcome.err, "Warning: trkSub A1234567 is too long for obs80, removing the first character\n");
    // The text reads back through mpc80coltoxml, and the shortened trkSub is what comes back.
    const Outcome back = run("mpc80coltoxml", {}, outcome.out);
    EXPECT_EQ(back.status, 0) << back.out;
    EXPECT_THAT(back.out, HasSubstr("<trkSub>1234567</trkSub>"));
}

}  // namespace
