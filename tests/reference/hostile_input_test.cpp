// Hostile inputs through the toolkit's XML reading and its converters: a failure of the
// toolkit's own kinds with a message, or a result, and never a crash, a hang or a loaded
// external entity; a failed conversion writes no output file.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "reference/xmltopsv/xmltopsv.hpp"
#include "support/hostile_inputs.hpp"
#include "support/test_files.hpp"
#include "text/file_lines.hpp"

namespace ades {
namespace {

namespace fs = std::filesystem;
using namespace vantiro::test_support;

// Runs `step` and turns a throw of any of the four toolkit error kinds into its message. A normal
// return gives nullopt. Any other exception type is not caught, so it escapes and fails the test
// itself.
std::optional<std::string> toolkit_failure(const std::function<void()>& step) {
    try {
        step();
        return std::nullopt;
    } catch (const AdesError& error) {
        return std::string(error.what());
    } catch (const XmlError& error) {
        return std::string(error.what());
    } catch (const PsvInputError& error) {
        return std::string(error.what());
    } catch (const vantiro::text::FileReadError& error) {
        return std::string(error.what());
    }
}

class ToolkitHostileInput : public testing::Test {
protected:
    // Writes `bytes` into the scratch directory under `name` and returns that path, so each test
    // builds its input files next to its outputs.
    fs::path file(const std::string& name, const std::string& bytes) const {
        write_bytes(scratch_ / name, bytes);
        return scratch_ / name;
    }

    // Every converter that takes XML, on `xml`: each either converts or fails with a message,
    // and a failed conversion to a file leaves no file.
    void expect_xml_converters_cope(const std::string& xml, bool must_fail) const {
        const fs::path input = file("input.xml", xml);
        // The in-memory parse is checked on its own first. It must fail exactly when must_fail is
        // set, and a failure must carry a non-empty message.
        const auto parsed = toolkit_failure([&] { parseDecodedXMLText(xml); });
        EXPECT_EQ(parsed.has_value(), must_fail);
        if (parsed) {
            EXPECT_FALSE(parsed->empty());
        }

        std::ostringstream lines;
        std::ostringstream report;
        // xmltompc80col writes to streams rather than a file, so only its outcome is checked. When
        // must_fail is false, a throw from it is tolerated.
        const auto to_obs80 = toolkit_failure([&] { xmltompc80col(input, lines, report); });
        if (must_fail) {
            EXPECT_TRUE(to_obs80.has_value());
        }

        const fs::path psv = scratch_ / "output.psv";
        // Removing any earlier output first means that a file seen afterwards can only have come
        // from this call.
        fs::remove(psv);
        const auto to_psv = toolkit_failure([&] { xmltopsv(input, psv); });
        // Either branch is checked. A failure must leave no output.psv, and a success is allowed
        // only when the input was not expected to fail.
        if (to_psv) {
            EXPECT_FALSE(fs::exists(psv)) << *to_psv;
        } else {
            EXPECT_FALSE(must_fail);
        }
    }

    const ScratchDir scratch_;
};

TEST_F(ToolkitHostileInput, XmlThatNoParserShouldFollowIsRefused) {
    // Each entry is built to defeat a naive parser: very deep nesting, two entity-expansion
    // documents, an embedded NUL byte, and a document cut off inside a tag. The NUL survives only
    // because of the explicit length, since a plain C string would end at it.
    const std::vector<std::string> documents = {
        deeply_nested_xml(100'000),
        billion_laughs_xml(),
        quadratic_blowup_xml(),
        std::string("<ades version=\"2022\">\0</ades>", 28),
        "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsData><optical><trk",
    };
    for (const std::string& xml : documents) {
        // Traces only the first 60 bytes, because the generated documents can be very large.
        SCOPED_TRACE(xml.substr(0, 60));
        expect_xml_converters_cope(xml, true);
    }
}

TEST_F(ToolkitHostileInput, ExternalEntitiesAreNeverLoaded) {
    // The secret file's marker text is what the checks look for. If it shows up in any output, the
    // entity was resolved.
    const fs::path secret = file("secret.txt", "TOP-SECRET-CONTENT");
    const std::string xml = external_entity_xml("file://" + secret.string());
    const fs::path input = file("input.xml", xml);

    std::ostringstream lines;
    std::ostringstream report;
    // Success or failure of the conversion does not matter here; only what it wrote is examined.
    toolkit_failure([&] { xmltompc80col(input, lines, report); });
    EXPECT_EQ(lines.str().find("TOP-SECRET"), std::string::npos);
    EXPECT_EQ(report.str().find("TOP-SECRET"), std::string::npos);

    const fs::path psv = scratch_ / "output.psv";
    toolkit_failure([&] { xmltopsv(input, psv); });
    // xmltopsv may or may not leave a file, so only a file that exists is scanned.
    if (fs::exists(psv)) {
        EXPECT_EQ(read_bytes(psv).find("TOP-SECRET"), std::string::npos);
    }
}

TEST_F(ToolkitHostileInput, HugeLinesAndBinaryBytesGiveMessagesNotCrashes) {
    // One 8 * kMegabyte single line and one 64 KiB binary block are given to each of the two
    // readers. The PSV inputs begin with a version line, and the huge one also has a header row,
    // so reading gets past the preamble.
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"huge.obs", huge_line(8 * kMegabyte) + "\n"},
        {"binary.obs", binary_bytes(64 * 1024, 3)},
        {"huge.psv", "# version=2022\npermID|obsTime|ra|dec\n" + huge_line(8 * kMegabyte) + "\n"},
        {"binary.psv", "# version=2022\n" + binary_bytes(64 * 1024, 4)},
    };
    for (const auto& [name, bytes] : inputs) {
        SCOPED_TRACE(name);
        const fs::path input = file(name, bytes);
        const fs::path xml = scratch_ / "output.xml";
        fs::remove(xml);
        std::ostringstream report;
        // The file's suffix picks the converter: .obs goes to the 80-column reader and everything
        // else to the PSV reader.
        const auto failure = name.ends_with(".obs")
                                 ? toolkit_failure([&] { mpc80coltoxml(input, xml, report); })
                                 : toolkit_failure([&] { psvtoxml(input, xml, report); });
        // Any failure needs a message and must leave no output.xml. A success is accepted unless
        // one of the checks below demands otherwise.
        if (failure) {
            EXPECT_FALSE(failure->empty());
            EXPECT_FALSE(fs::exists(xml));
        }
        if (name == "huge.obs") {
            // Only the first 80 columns of a line count: the rest is dropped without a message.
            EXPECT_FALSE(failure) << failure.value_or("");
            EXPECT_TRUE(fs::exists(xml));
        }
        // Binary bytes in the 80-column form are always expected to fail, while the huge line
        // above must succeed.
        if (name == "binary.obs") {
            EXPECT_TRUE(failure);
        }
    }
}

}  // namespace
}  // namespace ades
