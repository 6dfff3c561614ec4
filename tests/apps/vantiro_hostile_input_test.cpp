// The `vantiro` executable on hostile inputs: a message on standard error and status 1, never
// a crash; and a failed conversion leaves an existing output file as it was.

#include <gtest/gtest.h>

#include <algorithm>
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

// The same executable as in the command-line tests, run here through run_command from the support
// headers.
const fs::path kVantiro = vantiro::test_support::binary_dir() / "bin" / "vantiro";

class VantiroHostileInput : public testing::Test {
protected:
    CommandOutcome vantiro(const std::vector<std::string>& arguments) const {
        return run_command(scratch_.path(), kVantiro, arguments);
    }
    // Writes the file into the scratch directory and returns only its bare name, which each test
    // passes to commands started by vantiro.
    std::string file(const std::string& name, const std::string& bytes) const {
        write_bytes(scratch_ / name, bytes);
        return name;
    }
    std::vector<std::string> folder_entries() const {
        std::vector<std::string> names;
        // Sorted, so two listings compare equal whatever order the directory iterator returns.
        for (const auto& entry : fs::directory_iterator(scratch_.path())) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    const ScratchDir scratch_;
};

TEST_F(VantiroHostileInput, FailuresGiveAMessageAndStatusOne) {
    struct Case {
        std::string name;
        std::string bytes;
        // An empty message matches any text, since find("") returns 0; for those cases only the
        // non-empty check below tells anything.
        std::string message;  // a part of the message on standard error
    };
    const std::vector<Case> cases = {
        {"huge.obs", "COD 568\n" + std::string(4 * kMegabyte, 'x'), "No supported observations found."},
        {"binary.dat", binary_bytes(256 * 1024, 7), ""},
        {"nul.xml", std::string("<ades version=\"2022\">\0</ades>", 28), ""},
        {"truncated.xml", "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsData><optical><trk", "line"},
        {"deep.xml", deeply_nested_xml(50'000), "depth"},
        {"laughs.xml", billion_laughs_xml(), ""},
        {"quadratic.xml", quadratic_blowup_xml(), ""},
        {"empty.obs", "", "No supported observations found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = file(c.name, c.bytes);
        const CommandOutcome converted = vantiro({"convert", "--to", "psv", input, "-o", "out.psv"});
        EXPECT_EQ(converted.status, 1) << converted.err;
        EXPECT_NE(converted.err.find(c.message), std::string::npos) << converted.err;
        EXPECT_FALSE(converted.err.empty());
        EXPECT_FALSE(fs::exists(scratch_ / "out.psv"));
        // Even on these inputs, detect ends with status 0 and validate with 1.
        EXPECT_EQ(vantiro({"detect", input}).status, 0);
        EXPECT_EQ(vantiro({"validate", input}).status, 1);
    }
}

TEST_F(VantiroHostileInput, MissingAndUnreadableInputsAreFileErrors) {
    fs::create_directories(scratch_ / "folder");
    // Both a path that does not exist and a folder must give status 1 and a message naming the
    // path.
    for (const std::string input : {"missing.obs", "folder"}) {
        const CommandOutcome outcome = vantiro({"convert", "--to", "psv", input});
        EXPECT_EQ(outcome.status, 1);
        EXPECT_NE(outcome.err.find(input), std::string::npos) << outcome.err;
    }
}

TEST_F(VantiroHostileInput, ExternalEntitiesAndDtdsAreNeverLoaded) {
    // Any output holding TOP-SECRET means a document has read this file.
    file("secret.txt", "TOP-SECRET-CONTENT");
    file("secret.dtd", kSecretDtd);
    // A file URL to the scratch directory, ending in "/", for the documents that refer to
    // secret.txt and secret.dtd there.
    const std::string folder_url = "file://" + scratch_.path().string() + "/";
    const std::vector<std::string> documents = documents_reaching_outside(folder_url);
    for (const std::string& document : documents) {
        SCOPED_TRACE(document.substr(0, 90));
        const std::string input = file("input.xml", document);
        for (const char* target : {"mpc80", "psv", "xml"}) {
            const CommandOutcome converted = vantiro({"convert", "--to", target, input, "-o", "out.txt"});
            // Any status but -1 is accepted; what matters is that the secret never appears in any
            // output.
            ASSERT_NE(converted.status, -1) << converted.err;
            EXPECT_EQ(converted.err.find("TOP-SECRET"), std::string::npos);
            if (fs::exists(scratch_ / "out.txt")) {
                EXPECT_EQ(read_bytes(scratch_ / "out.txt").find("TOP-SECRET"), std::string::npos) << target;
                // Removed, so the next target's existence check cannot see this target's file.
                fs::remove(scratch_ / "out.txt");
            }
        }
        const CommandOutcome validated = vantiro({"validate", input});
        ASSERT_NE(validated.status, -1) << validated.err;
        EXPECT_EQ((validated.out + validated.err).find("TOP-SECRET"), std::string::npos);
    }
}

// An output file that exists stays as it was when the conversion fails, whatever the failure,
// and no temporary file is left beside it.
TEST_F(VantiroHostileInput, FailedConversionLeavesAnExistingOutputUntouched) {
    const std::string good = file("good.obs", kObservationLine + "\n");
    const std::string bad = file("bad.xml", "<ades version=\"2022\"><obsBlock>");
    const std::string empty = file("empty.obs", "");
    // A first, successful conversion creates the target; its bytes and the folder listing are kept
    // for comparison.
    ASSERT_EQ(vantiro({"convert", "--to", "psv", good, "-o", "result.psv"}).status, 0);
    const std::string before = read_bytes(scratch_ / "result.psv");
    const std::vector<std::string> entries = folder_entries();

    // Malformed XML, an empty file, a --from that does not match the input, and an input that does
    // not exist.
    const std::vector<std::vector<std::string>> failing = {
        {"convert", "--to", "psv", bad, "-o", "result.psv"},
        {"convert", "--to", "psv", empty, "-o", "result.psv"},
        {"convert", "--to", "psv", "--from", "ades-xml-2022", good, "-o", "result.psv"},
        {"convert", "--to", "psv", "missing.obs", "-o", "result.psv"},
    };
    for (const auto& arguments : failing) {
        EXPECT_EQ(vantiro(arguments).status, 1);
        EXPECT_EQ(read_bytes(scratch_ / "result.psv"), before);
        EXPECT_EQ(folder_entries(), entries);
    }
}

}  // namespace
}  // namespace vantiro::test_support
