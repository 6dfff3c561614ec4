// Every file of the real-world corpus through the toolkit's converters and validators, run as a
// user runs them: each converts, and what it refuses it names. The facts match docs/corpus.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/corpus.hpp"
#include "support/run_command.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using vantiro::test_support::CommandOutcome;
using vantiro::test_support::run_command;

// The toolkit's programs are taken from the build's bin folder. SetUp skips every test when
// kCorpus is not a directory.
const fs::path kTools = vantiro::test_support::binary_dir() / "bin";
const fs::path kCorpus = vantiro::test_support::corpus_root();

// Chooses each file's path in the first test. Obs80 goes through mpc80coltoxml, plain and with
// --submission. Xml goes through xmltompc80col and xmltopsv, and the validators judge the file
// itself. Psv goes through psvtoxml.
enum class Format { Obs80, Xml, Psv };

// Verdicts are found as substrings of the validator's standard output, so each expected text need
// only be part of what it says.
constexpr std::string_view kGeneralOk = "general is OK";
constexpr std::string_view kSubmitOk = "submit is OK";
// A file of bare observations, without the obsBlock and obsContext a submission needs.
constexpr std::string_view kNoBlock = "Element 'optical': This element is not expected. Expected is ( obsBlock ).";
// Both verdicts of the find_orb rows. For details_header_lines.txt they are never checked, because
// that file does not convert, and Obs80 verdicts are checked only for files that convert.
constexpr std::string_view kNoContext = "Element 'obsContext': Missing child element(s).";

// One row per corpus file. `path` is relative to kCorpus.
struct ToolkitFacts {
    std::string_view path;
    Format format;
    // The first line the converter writes, empty when it converts without a word; a converter
    // that refuses the file ends with a failure status and writes no output.
    std::string_view converterSays;
    // Compared with "status 0 and the output file exists". When false, an Obs80 or Psv file's
    // verdicts are not checked, and PsvAndXmlComeBackAlike skips the row. An Xml row's verdicts
    // are still checked, as for test_mpcobs_P10pqB2.dat.
    bool converts;
    // A text in what valgeneral and valsubmit say about the XML (the file itself, or what
    // the converter made of it).
    std::string_view general;
    std::string_view submit;
};

// An empty `general` or `submit`, as in psv2017_table_only_with_rms.psv, is found in any output.
// That row is never judged anyway, since it is a Psv file that does not convert.
const std::vector<ToolkitFacts> kFacts = {
    {"MPCUtilities/obs80_lines_from_test_obs80.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2014AA.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2018LA.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2020NB1.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2023QR6.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2024MK.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/2024PT5.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/433_excerpt.txt", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"NEOs.jl/satellite.xml", Format::Xml, "", true,
     "Element 'provID': This element is not expected.", kNoBlock},
    {"adam_core/psv2022_blank_and_space_fields.psv", Format::Psv, "", true, kGeneralOk,
     "Element 'band': This element is not expected."},
    {"adam_core/psv2022_extra_columns_raStar_decStar.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"adam_core/psv2022_header_no_observations.psv", Format::Psv, "", true,
     "Element 'obsBlock': Missing child element(s). Expected is ( obsData ).",
     "Element 'obsBlock': Missing child element(s). Expected is ( obsData )."},
    {"adam_core/psv2022_minimal.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"adam_core/psv2022_three_blocks.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"adam_core/psv2022_two_contexts_one_table.psv", Format::Psv, "", true,
     "Element 'observatory': This element is not expected.", "Element 'observatory': This element is not expected."},
    {"adam_core/sample_ades.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"digest2/sample.obs", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"digest2/sample.xml", Format::Xml, "", true, kGeneralOk, kNoBlock},
    {"digest2/sample1.obs", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"digest2/sample1.xml", Format::Xml, "", true, kGeneralOk,
     "Element 'obsData': This element is not expected. Expected is ( obsContext )."},
    {"digest2/sample_old.obs", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    // Prose and header lines only: a document without observations is no result.
    {"find_orb/details_header_lines.txt", Format::Obs80, "Error in line  1", false, kNoContext, kNoContext},
    {"find_orb/example.txt", Format::Obs80, "Error in line  8", true, kNoContext, kNoContext},
    {"neoexchange/obs80_line_types_from_test_sources_subs.txt", Format::Obs80, "S/s mismatch at 6 new was S:", true,
     kGeneralOk, kNoBlock},
    {"neoexchange/obs80_report_F65_MuSCAT.txt", Format::Obs80, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/obs80_report_K93_discovery.txt", Format::Obs80, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/obs80_report_W86.txt", Format::Obs80, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/psv2017_F65.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/psv2017_K93_discovery.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/psv2017_W86.psv", Format::Psv, "", true, kGeneralOk, kSubmitOk},
    {"neoexchange/psv2017_table_only_with_rms.psv", Format::Psv,
     "first line of PSV must specify version, e.g., '#version=2017'", false, "", ""},
    {"neoexchange/test_mpcobs_13553.dat", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"neoexchange/test_mpcobs_215426.dat", Format::Obs80, "Error in line  16", true, kGeneralOk, kNoBlock},
    {"neoexchange/test_mpcobs_N009ags.dat", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"neoexchange/test_mpcobs_P10pqB2.dat", Format::Xml, "Root element must be ades for PSV conversion", false,
     "has no XML declaration", "has no XML declaration"},
    {"neoexchange/test_mpcobs_WSAE9A6.dat", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"neoexchange/test_mpcorbit_2019EN.dat", Format::Obs80, "", true, kGeneralOk, kNoBlock},
    {"neoexchange/test_multiframe.dat", Format::Obs80, "", true, kGeneralOk, kNoBlock},
};

// The first line that is not empty of what the tool wrote.
std::string firstLine(const CommandOutcome& outcome) {
    // Standard output comes first, then standard error. For example, "\nError in line  8\nrest"
    // starts at 1, the next line end is at 17, and the result is the 16 characters "Error in line
    // 8". With no later line end, find gives npos and substr takes the rest.
    const std::string said = outcome.out + outcome.err;
    const std::size_t start = said.find_first_not_of('\n');
    // Empty output, or output of line ends only, counts as saying nothing.
    if (start == std::string::npos) return {};
    return said.substr(start, said.find('\n', start) - start);
}

class CorpusToolkit : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::is_directory(kCorpus)) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    }

    CommandOutcome run(const std::string& tool, const std::vector<std::string>& arguments) const {
        // Every tool runs in the one scratch folder of the test, so relative names such as
        // "general.xml" resolve there and are reused from row to row.
        return run_command(scratch_.path(), kTools / tool, arguments);
    }

    // The converter's run: its status and output agree with the facts.
    void expectConversion(const ToolkitFacts& facts, const std::string& tool, const std::vector<std::string>& arguments,
                          const std::string& output) const {
        SCOPED_TRACE(tool);
        // The file of the same name from an earlier row is removed first, so a run that fails
        // cannot pass as converted because of that stale file.
        fs::remove(scratch_ / output);
        const CommandOutcome outcome = run(tool, arguments);
        EXPECT_EQ(outcome.status == 0 && fs::exists(scratch_ / output), facts.converts) << outcome.out << outcome.err;
        // The toolkit writes xmltompc80col's failures with the tool's name in front.
        std::string said = firstLine(outcome);
        // For example, "xmltompc80col: Root element must be ades…" is compared from "Root" on.
        if (said.starts_with(tool + ": ")) said.erase(0, tool.size() + 2);
        // An empty expectation demands that the tool say nothing at all. Otherwise only the start
        // must match, so the rest of the message may vary.
        if (facts.converterSays.empty()) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_TRUE(said.starts_with(facts.converterSays)) << said;
        }
    }

    void expectVerdict(const std::string& validator, const std::string& candidate, std::string_view expected) const {
        const CommandOutcome outcome = run(validator, {candidate});
        // A validator ends with status 0 whatever its verdict. The verdict is judged from standard
        // output alone.
        EXPECT_EQ(outcome.status, 0) << validator << ": " << outcome.err;
        EXPECT_NE(outcome.out.find(expected), std::string::npos) << validator << " says:\n" << outcome.out;
    }

    const vantiro::test_support::ScratchDir scratch_;
};

TEST_F(CorpusToolkit, EveryFileConvertsOrSaysWhyNot) {
    for (const ToolkitFacts& facts : kFacts) {
        SCOPED_TRACE(std::string(facts.path));
        const std::string input = (kCorpus / facts.path).string();
        switch (facts.format) {
        case Format::Obs80:
            // The plain and the --submission run are held to the same row, so both must agree on
            // `converts` and on what the converter says.
            expectConversion(facts, "mpc80coltoxml", {input, "general.xml"}, "general.xml");
            expectConversion(facts, "mpc80coltoxml", {"--submission", input, "submit.xml"}, "submit.xml");
            if (facts.converts) {
                expectVerdict("valgeneral", "general.xml", facts.general);
                expectVerdict("valsubmit", "submit.xml", facts.submit);
            }
            break;
        case Format::Xml:
            expectConversion(facts, "xmltompc80col", {input, "out.obs"}, "out.obs");
            expectConversion(facts, "xmltopsv", {input, "out.psv"}, "out.psv");
            // The validators read the corpus file itself here, so its verdicts are checked whether
            // or not the conversions succeed.
            expectVerdict("valgeneral", input, facts.general);
            expectVerdict("valsubmit", input, facts.submit);
            break;
        case Format::Psv:
            expectConversion(facts, "psvtoxml", {input, "out.xml"}, "out.xml");
            if (facts.converts) {
                expectVerdict("valgeneral", "out.xml", facts.general);
                expectVerdict("valsubmit", "out.xml", facts.submit);
            }
            break;
        }
    }
}

// What the toolkit writes from a PSV or XML file of the corpus it reads back the same way.
TEST_F(CorpusToolkit, PsvAndXmlComeBackAlike) {
    for (const ToolkitFacts& facts : kFacts) {
        // The round trip compares PSV with PSV. The first PSV comes from the file, and the second
        // comes back through XML once more, so the XML→PSV→XML→PSV chain must settle after one
        // pass.
        if (facts.format == Format::Obs80 || !facts.converts) continue;
        SCOPED_TRACE(std::string(facts.path));
        const std::string input = (kCorpus / facts.path).string();
        if (facts.format == Format::Psv) {
            ASSERT_EQ(run("psvtoxml", {input, "first.xml"}).status, 0);
        } else {
            // An XML input is copied under the name a Psv row's first conversion writes, so both
            // kinds follow the same chain. Overwriting is needed because the scratch folder is
            // shared by all rows.
            std::filesystem::copy_file(input, scratch_ / "first.xml", fs::copy_options::overwrite_existing);
        }
        ASSERT_EQ(run("xmltopsv", {"first.xml", "first.psv"}).status, 0);
        ASSERT_EQ(run("psvtoxml", {"first.psv", "second.xml"}).status, 0);
        ASSERT_EQ(run("xmltopsv", {"second.xml", "second.psv"}).status, 0);
        EXPECT_EQ(vantiro::test_support::read_bytes(scratch_ / "second.psv"),
                  vantiro::test_support::read_bytes(scratch_ / "first.psv"));
    }
}

// What the own engine writes as ADES XML from any corpus file it converts passes the toolkit's
// general schema, in both versions.
TEST_F(CorpusToolkit, OwnEngineXmlPassesTheGeneralSchema) {
    // Matched by exact path string; these three rows are not converted by the own engine.
    const std::vector<std::string_view> refusedByTheOwnEngine = {
        "adam_core/psv2022_header_no_observations.psv", "find_orb/details_header_lines.txt",
        "neoexchange/test_mpcobs_P10pqB2.dat"};
    for (const ToolkitFacts& facts : kFacts) {
        if (std::find(refusedByTheOwnEngine.begin(), refusedByTheOwnEngine.end(), facts.path) !=
            refusedByTheOwnEngine.end()) {
            continue;
        }
        // The own output must earn kGeneralOk whatever the row's own `general` verdict is. For
        // example, satellite.xml is itself refused for its provID, yet its conversion must pass.
        for (const std::string target : {"ades-xml-2017", "ades-xml-2022"}) {
            SCOPED_TRACE(std::string(facts.path) + " to " + target);
            const CommandOutcome converted =
                run("vantiro", {"convert", "--to", target, (kCorpus / facts.path).string(), "-o", "own.xml"});
            ASSERT_EQ(converted.status, 0) << converted.err;
            expectVerdict("valgeneral", "own.xml", kGeneralOk);
        }
    }
}

}  // namespace
