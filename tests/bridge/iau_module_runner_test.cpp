// Running toolkit tools as child processes: arguments, captured output, failure messages.
#include <gtest/gtest.h>

#include <sstream>

#include "bridge/iau_backend.hpp"
#include "support/test_files.hpp"
#include "support/build_paths.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// A folder of stand-in tools: shell scripts named as toolkit tools.
class IauModuleRunner : public ::testing::Test {
protected:
    // Writes a shell script under the tool's name into the scratch folder. owner_all makes it
    // executable for the runner.
    void add_tool(const std::string& name, const std::string& body) {
        const fs::path tool = scratch_ / name;
        test_support::write_bytes(tool, "#!/bin/sh\n" + body + "\n");
        fs::permissions(tool, fs::perms::owner_all);
    }

    // The second toolkit member is the tools folder, so the runner finds the scripts in scratch_.
    IauBackend backend() { return IauBackend({{}, scratch_.path()}, report_); }

    // Runs a module with fixed in.xml and out.psv paths and returns the IauBackendError message,
    // or "no failure".
    std::string failure_of(std::string_view module) {
        try {
            backend()._run_iau_module(module, scratch_ / "in.xml", scratch_ / "out.psv");
        } catch (const IauBackendError& error) {
            return error.what();
        }
        return "no failure";
    }

    test_support::ScratchDir scratch_;
    std::ostringstream report_;
};

// The script writes each argument on a line into its second argument. The nested output folders
// must be created by the runner, and a path with a blank must arrive as one argument.
TEST_F(IauModuleRunner, PassesBothPathsAsArgumentsAndCreatesTheOutputFolder) {
    add_tool("xmltopsv", R"(printf '%s\n' "$@" > "$2")");
    const fs::path output = scratch_ / "new" / "folder" / "out.psv";
    backend()._run_iau_module("xmltopsv", scratch_ / "with blank.xml", output);
    EXPECT_EQ(test_support::read_bytes(output),
              (scratch_ / "with blank.xml").string() + "\n" + output.string() + "\n");
}

// A relative path starting with "-" is passed as "./-in.xml", so the tool cannot take it for an
// option.
TEST_F(IauModuleRunner, PathBeginningWithADashIsNoOption) {
    add_tool("xmltopsv", R"(printf '%s\n' "$1" > "$2")");
    const fs::path output = scratch_ / "out.psv";
    backend()._run_iau_module("xmltopsv", "-in.xml", output);
    EXPECT_EQ(test_support::read_bytes(output), "./-in.xml\n");
}

// A failure message is the standard output followed by the error output, each trimmed, with empty
// ones left out. If both are empty, the message is "<tool> exited with <status>".
TEST_F(IauModuleRunner, FailureMessageIsTheTrimmedOutput) {
    add_tool("psvtoxml", "printf '  out line\\n\\n'; printf '\\terr line \\n' >&2; exit 1");
    add_tool("xmltopsv", "printf 'only stderr\\n' >&2; exit 255");
    add_tool("xmltojson", "printf 'bad byte \\377\\n'; exit 2");
    add_tool("jsontoxml", "printf ' \\n'; exit 3");
    EXPECT_EQ(failure_of("psvtoxml"), "out line\nerr line");
    EXPECT_EQ(failure_of("xmltopsv"), "only stderr");
    // The byte \377 is not valid UTF-8 and becomes the three-byte replacement character.
    EXPECT_EQ(failure_of("xmltojson"), "bad byte \xEF\xBF\xBD");
    EXPECT_EQ(failure_of("jsontoxml"), "jsontoxml exited with 3");
}

// Exit status 0 is success, whatever the tool printed on either stream.
TEST_F(IauModuleRunner, SuccessIgnoresWhatTheToolWrites) {
    add_tool("mpc80coltoxml", "echo chatter; echo more >&2; exit 0");
    EXPECT_NO_THROW(backend()._run_iau_module("mpc80coltoxml", scratch_ / "in", scratch_ / "out"));
}

// Only toolkit tool names are run. "sh" is refused even though a script of that name exists, and
// "../" cannot reach outside the tools folder.
TEST_F(IauModuleRunner, RefusesNamesThatAreNoToolkitTool) {
    add_tool("sh", "exit 0");
    EXPECT_EQ(failure_of("sh"), "no toolkit tool is called sh");
    EXPECT_EQ(failure_of("../xmltopsv"), "no toolkit tool is called ../xmltopsv");
}

TEST_F(IauModuleRunner, MissingToolIsABackendError) {
    // valall is accepted as a tool name but is not in the folder, and the error names it.
    EXPECT_NE(failure_of("valall").find("valall"), std::string::npos);
}

// The toolkit's own tools, built beside this test.
class IauModuleRunnerWithToolkit : public ::testing::Test {
protected:
    // Skipped unless the build produced bin/xmltopsv.
    void SetUp() override {
        if (!fs::exists(vantiro::test_support::binary_dir() / "bin" / "xmltopsv")) {
            GTEST_SKIP() << "the toolkit's tools are not built";
        }
    }

    test_support::ScratchDir scratch_;
    std::ostringstream report_;
    IauBackend backend_{IauToolkit{{}, vantiro::test_support::binary_dir() / "bin"}, report_};
};

TEST_F(IauModuleRunnerWithToolkit, RunsAConverterTool) {
    const fs::path output = scratch_ / "out.psv";
    backend_._run_iau_module("xmltopsv", test_support::fixture("reference/submission.xml"), output);
    EXPECT_TRUE(test_support::read_bytes(output).starts_with("# version=2022\n"));
}

TEST_F(IauModuleRunnerWithToolkit, FailingToolGivesItsOwnMessage) {
    const fs::path input = scratch_ / "in.psv";
    // The real tool gets a row with five cells for three columns and fails with its own message,
    // leaving no output file.
    test_support::write_bytes(input, "#version=2017\npermID|mode|stn\n433|CCD|I41|extra|cells\n");
    try {
        backend_._run_iau_module("psvtoxml", input, scratch_ / "out.xml");
        FAIL() << "no failure";
    } catch (const IauBackendError& error) {
        EXPECT_EQ(std::string(error.what()), "No matching header type");
    }
    EXPECT_FALSE(fs::exists(scratch_ / "out.xml"));
}

}  // namespace
}  // namespace vantiro
