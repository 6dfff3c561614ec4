// Runs the built `vantiro` executable as a user would, on small fixtures.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using vantiro::test_support::read_bytes;

const fs::path kVantiro = vantiro::test_support::binary_dir() / "bin" / "vantiro";
const fs::path kFixtures = vantiro::test_support::fixture("psv");

// Wraps a word in single quotes so the shell passes it as one literal argument; an inner quote
// closes the quoting, is escaped and reopens it, so it's becomes 'it'\''s', and spaces or $ in
// paths reach the program unchanged.
std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// What one run of the executable gave back: its exit code, or -1 when it did not exit normally,
// and the bytes it wrote to standard output and standard error.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class VantiroCli : public ::testing::Test {
protected:
    // Writes the input to a file named stdin in the scratch directory, then has the shell cd there
    // and run the executable with its three streams redirected to files named stdin, stdout and
    // stderr. Because of the cd, relative paths in args and -o resolve inside the scratch
    // directory. Each call overwrites the same three files, and they appear in any listing of the
    // directory.
    Outcome run(const std::vector<std::string>& args, const std::string& stdin_bytes = "") const {
        // Written even when empty, so the program always reads a file and never a terminal; the
        // default "" gives it an empty standard input.
        vantiro::test_support::write_bytes(scratch_ / "stdin", stdin_bytes);
        std::string command = "cd " + shell_quoted(scratch_.path().string()) + " && " + shell_quoted(kVantiro.string());
        for (const std::string& arg : args) command += " " + shell_quoted(arg);
        command += " < stdin > stdout 2> stderr";
        // std::system returns a wait status; WIFEXITED and WEXITSTATUS turn it into the exit code,
        // and any other ending, such as a signal, is recorded as -1.
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(scratch_ / "stdout"), read_bytes(scratch_ / "stderr")};
    }

    // Each TEST_F builds a new fixture object, so each test gets its own scratch_ and sees no
    // files from another test.
    const vantiro::test_support::ScratchDir scratch_;
};

// An absolute path, so it still names the fixture after run has changed into the scratch
// directory.
const std::string kSample = (kFixtures / "observations_2022.psv").string();
// Two blocks, each with an observatory context (mpcCode 568, then 691) and its own header row; the
// first line tags the whole input as the 2017 PSV form.
const std::string kTwoBlocks =
    "# version 2017\n# observatory\n! mpcCode 568\nobsTime|ra|dec\nT1|1|2\n"
    "# observatory\n! mpcCode 691\nobsTime|ra|dec\nT2|3|4\n";

TEST_F(VantiroCli, DetectPrintsTheFormatAndTheBlocksOfAFileOrStandardInput) {
    EXPECT_EQ(run({"detect", kSample}).out, "ades-psv-2022\nblocks: 1\n");
    const std::string untagged = "obsTime|ra|dec\nT|1|2\n";
    // The same untagged bytes give the generic ades-psv on standard input but ades-psv-2022 when
    // read from batch.psv.
    EXPECT_EQ(run({"detect"}, untagged).out, "ades-psv\nblocks: 1\n");
    vantiro::test_support::write_bytes(scratch_ / "batch.psv", untagged);
    EXPECT_EQ(run({"detect", "batch.psv"}).out, "ades-psv-2022\nblocks: 1\n");
    // "-" names standard input, and an empty input is reported as obs80 with one block.
    EXPECT_EQ(run({"detect", "-"}, "").out, "obs80\nblocks: 1\n");
    EXPECT_EQ(run({"detect"}, kTwoBlocks).out, "ades-psv-2017\nblocks: 2\n");
}

TEST_F(VantiroCli, MergesOrSeparatesBlocksAsAsked) {
    const Outcome merged = run({"convert", "--to", "psv"}, kTwoBlocks);
    EXPECT_EQ(merged.status, 0) << merged.err;
    // Leaving out --blocks gives the same output as --blocks merge.
    EXPECT_EQ(merged.out, run({"convert", "--to", "psv", "--blocks", "merge"}, kTwoBlocks).out);
    const Outcome separate = run({"convert", "--to", "psv", "--blocks", "separate"}, kTwoBlocks);
    EXPECT_EQ(separate.status, 0) << separate.err;
    // Separated, the second block's header starts right after the first blank line, that is two
    // characters past "\n\n"; the search starts at 1 so it skips the first block's header at
    // position 0.
    EXPECT_EQ(separate.out.find("# version=2022", 1), separate.out.find("\n\n") + 2);
    EXPECT_NE(merged.out, separate.out);
    // A value that --blocks does not know is a usage error, status 2.
    EXPECT_EQ(run({"convert", "--to", "psv", "--blocks", "both"}, kTwoBlocks).status, 2);
}

// A merge keeps the first observatory's context; the other's is reported, and fails --strict.
// Converted separately, each block keeps its own.
TEST_F(VantiroCli, AMergeReportsWhatItCannotHoldAndFailsWhenStrict) {
    const Outcome strict = run({"convert", "--to", "psv", "--strict"}, kTwoBlocks);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_EQ(strict.err,
              "error: 1 line: context entry the merged block cannot hold left out (--blocks separate keeps it) "
              "(first: line 6: block 2: observatory mpcCode 691 (kept: 568))\n");
    const Outcome separate = run({"convert", "--to", "psv", "--strict", "--blocks", "separate"}, kTwoBlocks);
    EXPECT_EQ(separate.status, 0) << separate.err;
}

// One file holds one XML document: with -o, each block's goes to a numbered file of its own; on
// standard output they follow one another, as a note on standard error says.
TEST_F(VantiroCli, SeparateBlocksToXmlGoToAFileEach) {
    // With --blocks separate, -o out.xml becomes out-1.xml and out-2.xml, the number going before
    // the extension.
    const Outcome files = run({"convert", "--to", "xml", "--blocks", "separate", "-o", "out.xml"}, kTwoBlocks);
    EXPECT_EQ(files.status, 0) << files.err;
    EXPECT_EQ(files.err, "2 blocks written to a file each (one file holds one XML document): out-1.xml, out-2.xml\n");
    EXPECT_FALSE(fs::exists(scratch_.path() / "out.xml"));
    // Each file holds exactly one XML declaration, at its start (a search from position 1 finds
    // none), and its own block's station.
    for (const auto& [name, station] : {std::pair{"out-1.xml", "568"}, std::pair{"out-2.xml", "691"}}) {
        const std::string xml = read_bytes(scratch_ / name);
        EXPECT_TRUE(xml.starts_with("<?xml")) << xml;
        EXPECT_EQ(xml.find("<?xml", 1), std::string::npos) << xml;
        EXPECT_NE(xml.find(std::string("<mpcCode>") + station + "</mpcCode>"), std::string::npos) << xml;
    }
    const Outcome piped = run({"convert", "--to", "xml", "--blocks", "separate"}, kTwoBlocks);
    EXPECT_EQ(piped.status, 0) << piped.err;
    // On standard output a second declaration follows the first one.
    EXPECT_NE(piped.out.find("<?xml", 1), std::string::npos);
    EXPECT_NE(piped.err.find("note: 2 blocks written one after the other"), std::string::npos) << piped.err;
}

TEST_F(VantiroCli, ConvertsPsv2022ToTheCompact2017Form) {
    const std::string expected = read_bytes(kFixtures / "expected_compact_2017.psv");
    const Outcome to_stdout = run({"convert", "--to", "ades-psv-2017", kSample});
    EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
    EXPECT_EQ(to_stdout.out, expected);
    // The remarks "faint|trailed" cannot stand in a PSV row: left out, and said.
    EXPECT_NE(to_stdout.err.find("warning: 1 line: value holding \"|\" left out (PSV has no quoting) (first: line 21: "
                                 "remarks \"faint|trailed\" of 2024 AB1)"),
              std::string::npos)
        << to_stdout.err;

    // The format name is matched regardless of case, the input comes from standard input, and -o
    // creates the missing out/nested folders.
    const Outcome to_file = run({"convert", "--to", "ADES-PSV-2017", "-o", "out/nested/result.psv"}, read_bytes(kSample));
    EXPECT_EQ(to_file.status, 0) << to_file.err;
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(read_bytes(scratch_ / "out/nested/result.psv"), expected);

    const Outcome again = run({"convert", "--to", "psv", "--from", "ades-psv-2017", "out/nested/result.psv"});
    EXPECT_EQ(again.status, 0) << again.err;
    // Reading the 2017 result back gives the same text from the first newline on; only the first
    // line, the version header, may differ.
    EXPECT_EQ(again.out.substr(again.out.find('\n')), expected.substr(expected.find('\n')));
}

TEST_F(VantiroCli, DecodesWindows1252StandardInput) {
    // A lone \xE9 is not valid UTF-8; the output holds \xC3\xA9, the UTF-8 é, so the input was
    // read as Windows-1252 and written as UTF-8.
    const Outcome result = run({"convert", "--to", "psv"}, "obsTime|ra|dec|remarks\nT|1|2|caf\xE9\n");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("|caf\xC3\xA9\n"), std::string::npos) << result.out;
}

// A UTF-8 file with one stray byte is read whole in the fall-back encoding, which changes every
// other non-ASCII letter: the run says so, where UTF-8 failed, and --strict refuses it.
TEST_F(VantiroCli, SaysWhichEncodingReadTheInputAndWhereUtf8Failed) {
    const std::string input = "obsTime|ra|dec|remarks\nT|1|2|Bj\xC3\xB6rk\nT|3|4|stray \xB0\n";
    for (const bool from_file : {false, true}) {
        vantiro::test_support::write_bytes(scratch_ / "in.psv", input);
        // The same input is tried once on standard input and once as a file.
        const Outcome lenient = from_file ? run({"convert", "--to", "psv", "in.psv"}) : run({"convert", "--to", "psv"}, input);
        EXPECT_EQ(lenient.status, 0) << lenient.err;
        EXPECT_NE(lenient.err.find("warning: 1 line: The input is not valid UTF-8 (first at line 3, byte 49); "
                                   "it was read as Windows-1252."),
                  std::string::npos)
            << lenient.err;
        // Read as Windows-1252, the two bytes \xC3 and \xB6 become two letters, each written back
        // as two UTF-8 bytes: \xC3\x83 and \xC2\xB6.
        EXPECT_NE(lenient.out.find("|Bj\xC3\x83\xC2\xB6rk\n"), std::string::npos) << "what Windows-1252 makes of it";

        const Outcome strict = run({"convert", "--strict", "--to", "psv", "in.psv"});
        EXPECT_EQ(strict.status, 1);
        EXPECT_EQ(strict.out, "");
        EXPECT_NE(strict.err.find("error: 1 line: The input is not valid UTF-8"), std::string::npos) << strict.err;
    }
    // Valid UTF-8 that holds non-ASCII letters passes --strict.
    EXPECT_EQ(run({"convert", "--strict", "--to", "psv"}, "obsTime|ra|dec|remarks\nT|1|2|Bj\xC3\xB6rk\n").status, 0);
}

TEST_F(VantiroCli, ValidateListsFindingsOrSaysOk) {
    const Outcome findings = run({"validate", kSample});
    // Findings go to standard output, one per line, and make the status 1.
    EXPECT_EQ(findings.status, 1);
    EXPECT_EQ(findings.out,
              "Observation 3: missing obsTime/date.\n"
              "Observation 3: invalid RA.\n"
              "Observation 3: invalid Dec.\n");
    const Outcome clean = run({"validate", "--from", "psv", "-"}, "# observatory\n! mpcCode 568\nobsTime|ra|dec\nT|1|2\n");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.out, "OK\n");
    // A header with no rows counts as no observations: status 1.
    const Outcome empty = run({"validate", "--from", "auto"}, "obsTime|ra|dec\n");
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.out, "No observations found.\n");
}

TEST_F(VantiroCli, ConversionErrorsGoToStandardErrorWithStatusOne) {
    const Outcome mismatch = run({"convert", "--to", "obs80", "--from", "ades-psv-2017", kSample, "-o", "never.txt"});
    EXPECT_EQ(mismatch.status, 1);
    EXPECT_EQ(mismatch.err, "Selected source format 'ades-psv-2017' does not match detected format 'ades-psv-2022'.\n");
    EXPECT_EQ(mismatch.out, "");
    // The mismatch fails the run before the -o target is created.
    EXPECT_FALSE(fs::exists(scratch_ / "never.txt"));

    EXPECT_EQ(run({"convert", "--to", "psv"}, "obsTime|ra|dec\n").err, "No supported observations found.\n");
    EXPECT_EQ(run({"convert", "--to", "psv"}, "<root/>").err, "Unknown source format: xml\n");

    const Outcome missing = run({"detect", "missing.psv"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("missing.psv"), std::string::npos) << missing.err;
}

TEST_F(VantiroCli, AFailureAfterTheOutputHasBegunLeavesTheTargetAsItWas) {
    // Enough observations for the output to be handed to the file in pieces before the last one,
    // whose remark holds a character XML cannot carry.
    std::string psv = "# version 2022\npermID|stn|obsTime|ra|dec|remarks\n";
    // 8000 rows give enough output for it to be handed to the file in pieces before the last row
    // fails.
    for (int index = 0; index < 8000; ++index) psv += "433|568|2024-01-01T00:00:00Z|1|2|fine\n";
    // \x01 is a control character that XML 1.0 cannot carry.
    psv += "433|568|2024-01-01T00:00:00Z|1|2|bad \x01 remark\n";
    vantiro::test_support::write_bytes(scratch_ / "out.xml", "old");

    const Outcome failed = run({"convert", "--to", "xml", "-o", "out.xml"}, psv);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.err, "");
    EXPECT_EQ(read_bytes(scratch_ / "out.xml"), "old");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // Only the target and the three files that run itself makes remain, so the conversion left no
    // temporary file in the directory.
    EXPECT_EQ(names, (std::vector<std::string>{"out.xml", "stderr", "stdin", "stdout"})) << "no temporary file left";
}

TEST_F(VantiroCli, ShowsNoProgressLineWhenStandardErrorIsNoTerminal) {
    // Well above the input size from which a terminal gets a progress line.
    const std::string line = "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51\n";
    std::string obs80;
    while (obs80.size() < (std::size_t{6} << 20)) obs80 += line;
    vantiro::test_support::write_bytes(scratch_ / "large.obs80", obs80);

    const Outcome converted = run({"convert", "--to", "xml", "large.obs80", "-o", "large.xml"});
    EXPECT_EQ(converted.status, 0) << converted.err;
    // Under run, standard error is the file stderr and not a terminal, so nothing is written
    // there.
    EXPECT_EQ(converted.err, "");
    EXPECT_TRUE(fs::exists(scratch_ / "large.xml"));
}

TEST_F(VantiroCli, ReportsSkippedLinesByKindAndFailsOnThemWhenStrict) {
    const std::string good = "     K24A01B  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    // The same line as good, but with month 13 and day 45 in the date.
    const std::string broken = "     K24A01B  C2024 13 45.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    // An 's' line, the second line of a pair, with no first line before it.
    const std::string orphan = "     K24A01B  s2024 01 05.12345 1 + 1978.7516 + 1150.7393 + 6468.8442   ~0yn5C51";
    const std::string input = "COD F51\n" + good + "\n" + broken + "\n" + broken + "\n" + orphan + "\n";

    const Outcome lenient = run({"convert", "--to", "xml"}, input);
    EXPECT_EQ(lenient.status, 0) << lenient.err;
    EXPECT_NE(lenient.out.find("<optical>"), std::string::npos);
    // One line per kind: its count, its reason and its first line.
    EXPECT_EQ(std::count(lenient.err.begin(), lenient.err.end(), '\n'), 2) << lenient.err;
    EXPECT_NE(lenient.err.find("warning: 2 lines: invalid OBS80 line (first: line 3: " + broken + ")"),
              std::string::npos)
        << lenient.err;
    EXPECT_NE(lenient.err.find("1 line: second line of a pair without its first line"), std::string::npos)
        << lenient.err;

    vantiro::test_support::write_bytes(scratch_ / "out.xml", "old");
    const Outcome strict = run({"convert", "--strict", "--to", "xml", "-o", "out.xml"}, input);
    EXPECT_EQ(strict.status, 1);
    EXPECT_NE(strict.err.find("error: 2 lines: invalid OBS80 line"), std::string::npos) << strict.err;
    // --strict fails before the existing target is replaced.
    EXPECT_EQ(read_bytes(scratch_ / "out.xml"), "old");

    const Outcome clean = run({"convert", "--strict", "--to", "psv"}, "COD F51\n" + good + "\n");
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.err, "");
}

TEST_F(VantiroCli, ArchiveKeepsWhatOnlyAnArchiveWants) {
    const std::string line = "     K24A01B  A1950 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    const Outcome submission = run({"convert", "--to", "xml"}, line + "\n");
    EXPECT_EQ(submission.status, 0) << submission.err;
    // Without --archive the output has no precRA element.
    EXPECT_EQ(submission.out.find("<precRA>"), std::string::npos);
    const Outcome archive = run({"convert", "--archive", "--to", "xml"}, line + "\n");
    EXPECT_EQ(archive.status, 0) << archive.err;
    EXPECT_NE(archive.out.find("<subFrm>B1950.0</subFrm>"), std::string::npos) << archive.out;
    EXPECT_NE(archive.out.find("<precRA>0.01</precRA>"), std::string::npos) << archive.out;
}

TEST_F(VantiroCli, UsageErrorsExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> usages = {
        {},
        {"convert", kSample},
        {"convert", "--to", "foo", kSample},
        {"convert", "--to", "psv", "--from", "bar", kSample},
        {"convert", "--to", "psv", "--blocks", "all", kSample},
        {"frobnicate"},
        {"detect", "a", "b"},
    };
    // Each case must give status 2 and a message; the failure trace names only the first argument.
    for (const auto& args : usages) {
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 2) << (args.empty() ? "(no arguments)" : args[0]);
        EXPECT_FALSE(result.err.empty());
    }
}

TEST_F(VantiroCli, HelpListsFormatsAndAliases) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The list includes mpc80 and 80-column, names that appear in the help text beside the format
    // names.
    for (const char* word : {"obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022", "mpc80",
                             "80-column", "convert", "validate", "detect"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(run({"convert", "--help"}).status, 0);
}

}  // namespace
