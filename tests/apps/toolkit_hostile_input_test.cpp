// Every executable of the reference toolkit on hostile inputs: a message and a failure status
// (or, for the OBS80 converter, which reports bad lines and goes on, its line reports), never
// a crash, an existing output file untouched after a failure, and never an external entity or
// DTD loaded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/hostile_inputs.hpp"
#include "support/run_command.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace vantiro::test_support {
namespace {

namespace fs = std::filesystem;

const fs::path kTools = vantiro::test_support::binary_dir() / "bin";
const fs::path kData = vantiro::test_support::source_dir() / "reference" / "data";

struct Tool {
    std::string name;
    std::vector<std::string> leading_arguments;  // before the input file
    std::string output;                          // the output file named after the input, if any
    bool reads_xml;
    bool reports_bad_lines_and_goes_on;
};

const std::vector<Tool>& toolkit() {
    static const std::vector<Tool> tools = {
        {"valsubmit", {}, "", true, false},
        {"valgeneral", {}, "", true, false},
        {"valall", {}, "", true, false},
        {"validate", {(kData / "xsd" / "general.xsd").string()}, "", true, false},
        {"valades",
         {(kData / "xml" / "adesmaster.xml").string(), (kData / "xslt" / "xsd" / "submitxsd.xslt").string()},
         "",
         true,
         false},
        {"readxmlpy", {}, "", true, false},
        {"xmltompc80col", {}, "out.obs", true, false},
        {"xmltopsv", {}, "out.psv", true, false},
        {"xmltojson", {}, "out.json", true, false},
        {"mpc80coltoxml", {}, "out.xml", false, true},
        {"psvtoxml", {}, "out.xml", false, false},
        {"jsontoxml", {}, "out.xml", false, false},
    };
    return tools;
}

class ToolkitHostileInput : public testing::Test {
protected:
    CommandOutcome run(const Tool& tool, const std::string& input) const {
        std::vector<std::string> arguments = tool.leading_arguments;
        arguments.push_back(input);
        if (!tool.output.empty()) arguments.push_back(tool.output);
        return run_command(scratch_.path(), kTools / tool.name, arguments);
    }
    void write(const std::string& name, const std::string& bytes) const { write_bytes(scratch_ / name, bytes); }

    const ScratchDir scratch_;
};

TEST_F(ToolkitHostileInput, EveryToolFailsWithAMessageAndKeepsTheOldOutput) {
    struct Input {
        std::string name;
        std::string bytes;
    };
    std::string malformed_utf8 = external_entity_xml("");
    malformed_utf8.replace(malformed_utf8.find("A1"), 2, "\xff\xfe");
    const std::vector<Input> inputs = {
        {"huge.txt", huge_line(4 * kMegabyte)},
        {"binary.bin", binary_bytes(64 * 1024, 5)},
        {"nul.xml", std::string("<ades version=\"2022\">\0</ades>", 28)},
        {"malformed.xml", malformed_utf8},
        {"truncated.xml", "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsData><optical><trk"},
        {"deep.xml", deeply_nested_xml(50'000)},
        {"laughs.xml", billion_laughs_xml()},
        {"quadratic.xml", quadratic_blowup_xml()},
    };
    for (const Input& input : inputs) {
        write(input.name, input.bytes);
        for (const Tool& tool : toolkit()) {
            SCOPED_TRACE(tool.name + " " + input.name);
            if (!tool.output.empty()) write(tool.output, "the previous output\n");
            const CommandOutcome outcome = run(tool, input.name);
            ASSERT_NE(outcome.status, -1) << "the tool did not exit: " << outcome.err;
            // The OBS80 converter reads the first 80 columns of a line, so the huge line is
            // an observation to it; other bad lines it reports and leaves out.
            // The validators read a candidate through without expanding its entities, so the
            // quadratic blow-up costs them nothing: they give their verdict on it.
            if (input.name == "quadratic.xml" && tool.name.starts_with("val") && tool.name != "valades") {
                EXPECT_EQ(outcome.status, 0) << outcome.err;
                EXPECT_NE(outcome.out.find("has failed:"), std::string::npos) << outcome.out;
            } else if (!tool.reports_bad_lines_and_goes_on) {
                EXPECT_NE(outcome.status, 0) << outcome.out;
                EXPECT_FALSE(outcome.out.empty() && outcome.err.empty()) << "no message";
            } else if (input.name != "huge.txt") {
                EXPECT_FALSE(outcome.out.empty() && outcome.err.empty()) << "no message";
            }
            if (outcome.status != 0 && !tool.output.empty()) {
                EXPECT_EQ(read_bytes(scratch_ / tool.output), "the previous output\n");
            }
        }
    }
}

TEST_F(ToolkitHostileInput, ExternalEntitiesAndDtdsAreNeverLoaded) {
    write("secret.txt", "TOP-SECRET-CONTENT");
    write("secret.dtd", kSecretDtd);
    const std::string folder_url = "file://" + scratch_.path().string() + "/";
    const std::vector<std::string> documents = documents_reaching_outside(folder_url);
    for (const std::string& document : documents) {
        write("input.xml", document);
        for (const Tool& tool : toolkit()) {
            if (!tool.reads_xml) continue;
            SCOPED_TRACE(tool.name + " " + document.substr(0, 90));
            const CommandOutcome outcome = run(tool, "input.xml");
            ASSERT_NE(outcome.status, -1) << outcome.err;
            EXPECT_EQ(outcome.out.find("TOP-SECRET"), std::string::npos);
            EXPECT_EQ(outcome.err.find("TOP-SECRET"), std::string::npos);
            for (const auto& entry : fs::directory_iterator(scratch_.path())) {
                const std::string name = entry.path().filename().string();
                if (name.starts_with("secret.")) continue;
                EXPECT_EQ(read_bytes(entry.path()).find("TOP-SECRET"), std::string::npos) << name;
            }
        }
    }
}

}  // namespace
}  // namespace vantiro::test_support
