// Every command-line tool that writes a file: a run that fails leaves an output file from an
// earlier run exactly as it was (a validator's report excepted, which it removes), and leaves no
// temporary file beside it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_command.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace {

namespace fs = std::filesystem;
using vantiro::test_support::read_bytes;
using vantiro::test_support::run_command;
using vantiro::test_support::write_bytes;

const fs::path kTools = vantiro::test_support::binary_dir() / "bin";
const fs::path kSchemas = vantiro::test_support::source_dir() / "reference" / "data" / "xsd";
constexpr const char* kOldOutput = "the output of an earlier run\n";

struct FailingRun {
    const char* tool;
    std::vector<std::string> arguments;  // "in" is the input file, "out" the output file
    const char* input;
    const char* output = "out";
};

// A radar line without its second line, a mode no OBS80 column holds, a header no table
// follows, a root that is not ades, text that is no JSON, text that is no XML, no observation.
const std::vector<FailingRun> kFailingRuns = {
    {"mpc80coltoxml", {"in", "out"},
     "01566         R1968 06 14.229167 +    11204800                  -     7011  253 JPLRS253\n"},
    {"mpc80coltoxml", {"in", "out"}, "COD 568\nno observation here\n"},
    {"xmltompc80col", {"in", "out"},
     "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsContext><observatory><mpcCode>I41"
     "</mpcCode></observatory></obsContext><obsData><optical><provID>2024 AB</provID><mode>XYZ</mode>"
     "<stn>I41</stn><obsTime>2024-01-01T00:00:00Z</obsTime><ra>1</ra><dec>2</dec><astCat>Gaia2</astCat>"
     "</optical></obsData></obsBlock></ades>\n"},
    {"psvtoxml", {"in", "out"}, "# version=2022\npermID|stn\n433|I41\n"},
    {"xmltopsv", {"in", "out"}, "<?xml version=\"1.0\"?>\n<notades/>\n"},
    {"jsontoxml", {"in", "out"}, "{ this is not json"},
    {"xmltojson", {"in", "out"}, "<ades><unclosed>\n"},
    {"vantiro", {"convert", "--to", "ades-xml-2022", "in", "-o", "out"}, "COD 568\nno observation here\n"},
};

// A candidate that is no XML ends the validator before its report is begun; the report an
// earlier run left is removed, so that its verdict does not pass for this run's.
const FailingRun kFailingValidations[] = {
    {"valsubmit", {"in"}, "<ades><unclosed>\n", "valsubmit.file"},
    {"valgeneral", {"in"}, "<ades><unclosed>\n", "valgeneral.file"},
    {"valall", {"in"}, "<ades><unclosed>\n", "valall.file"},
    {"validate", {(kSchemas / "general.xsd").string(), "in"}, "<ades><unclosed>\n", "validate.file"},
};

std::vector<std::string> file_names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FailedConversion, KeepsTheOldOutputOfEveryTool) {
    for (const FailingRun& run : kFailingRuns) {
        SCOPED_TRACE(run.tool);
        const vantiro::test_support::ScratchDir scratch;
        write_bytes(scratch / "in", run.input);
        write_bytes(scratch / run.output, kOldOutput);

        const auto outcome = run_command(scratch.path(), kTools / run.tool, run.arguments);

        EXPECT_NE(outcome.status, 0) << outcome.out << outcome.err;
        EXPECT_EQ(read_bytes(scratch / run.output), kOldOutput);
        std::vector<std::string> expected{"in", run.output};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(file_names(scratch.path()), expected) << "no temporary file is left behind";
    }
}

TEST(FailedValidation, RemovesTheReportOfAnEarlierRun) {
    for (const FailingRun& run : kFailingValidations) {
        SCOPED_TRACE(run.tool);
        const vantiro::test_support::ScratchDir scratch;
        write_bytes(scratch / "in", run.input);
        write_bytes(scratch / run.output, "submit is OK\n");

        const auto outcome = run_command(scratch.path(), kTools / run.tool, run.arguments);

        EXPECT_EQ(outcome.status, 1) << outcome.out << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(file_names(scratch.path()), std::vector<std::string>{"in"});
    }
}

}  // namespace
