// The "iau" route through the toolkit's converters.
#include <gtest/gtest.h>

#include "core/blocks.hpp"
#include "core/pipeline.hpp"
#include "route_fixture.hpp"
#include "text/whitespace.hpp"

namespace vantiro::testing {
namespace {

using test_support::fixture;

// Reads a fixture through the project's read_text, as a caller of the route would.
std::string fixture_text(const std::string& name) { return read_text(fixture(name).string()); }

// Both XML targets give exactly the submission XML that obs80_to_xml produces with the submission
// flag, which is version 2022 even when 2017 was asked for.
TEST_F(IauRouteTest, Obs80ToXmlIsTheReferenceConvertersSubmissionXml) {
    const std::string obs80 = fixture_text("gui/sample.obs");
    backend_.obs80_to_xml(fixture("gui/sample.obs"), project_ / "direct.xml", true);
    const std::string direct = read_text((project_ / "direct.xml").string());
    for (const std::string_view target : {"ades-xml-2017", "ades-xml-2022"}) {
        EXPECT_EQ(convert(obs80, target), direct) << target;
    }
    EXPECT_NE(direct.find("<ades version=\"2022\">"), std::string::npos);
}

// PSV from obs80 is made from that reference XML, so its header says 2022 although the target is
// 2017.
TEST_F(IauRouteTest, Obs80ToPsvGoesThroughTheReferenceXml) {
    const std::string psv = convert(fixture_text("gui/sample.obs"), "ades-psv-2017");
    EXPECT_TRUE(psv.starts_with("# version=2022\n")) << psv;
    EXPECT_NE(psv.find("2024 AB1"), std::string::npos);
}

TEST_F(IauRouteTest, XmlToObs80AndToPsv) {
    const std::string xml = fixture_text("reference/submission.xml");
    const std::string obs80 = convert(xml, "obs80");
    EXPECT_TRUE(obs80.starts_with("COD I41\n")) << obs80;
    const std::string psv = convert(xml, "ades-psv-2022");
    EXPECT_TRUE(psv.starts_with("# version=2022\n")) << psv;
}

// In separate mode each block is converted alone, stripped of trailing whitespace and joined to
// the next by one empty line, with one final line break. Giving the source explicitly does not
// change this.
TEST_F(IauRouteTest, SeparateBlocksAreJoinedByAnEmptyLine) {
    const std::string xml = fixture_text("gui/three_blocks.xml");
    const std::vector<std::string> blocks = split_ades_blocks(xml);
    ASSERT_EQ(blocks.size(), 3u);
    std::string expected;
    for (const std::string& block : blocks) {
        // Of "\n\n", one line break ends the previous block and the other forms the empty line.
        expected += expected.empty() ? "" : "\n\n";
        expected += text::trim_right(convert(block, "obs80"));
    }
    expected += "\n";
    EXPECT_EQ(convert(xml, "obs80", {}, "separate"), expected);
    EXPECT_EQ(convert(xml, "obs80", "ades-xml-2022", "separate"), expected);

    // Merged, the toolkit gets the whole text as it is.
    EXPECT_EQ(convert(xml, "obs80", {}, "merge"), convert(xml, "obs80"));
}

TEST_F(IauRouteTest, BrokenRadarPairReachesTheCallerWithItsLine) {
    const std::string message = failure(fixture_text("bridge/broken_radar.obs"), "ades-xml-2022");
    EXPECT_TRUE(message.starts_with("Error: ")) << message;
    EXPECT_TRUE(message.ends_with(" in line 2")) << message;
}

}  // namespace
}  // namespace vantiro::testing
