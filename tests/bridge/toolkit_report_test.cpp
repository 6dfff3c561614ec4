// The skipped lines read from the reference 80-column converter's report.
#include "bridge/toolkit_report.hpp"

#include <gtest/gtest.h>

#include "route_fixture.hpp"

namespace vantiro::testing {
namespace {

TEST(ToolkitReport, ReadsErrorAndSkippingReportsWithTheirLines) {
    const std::string input = "COD I41\nfirst line\nsecond line\n";
    // The number may follow "line" after several blanks, as in "line  2".
    const std::string report =
        "Error in line  2\nbad date 2024 13 40\n"
        "3 radar lines split out of 3 lines\n"
        "skipping line  3 because altitude is missing for rover\n"
        "Error in line  9\nbeyond the input\n";
    const SkippedLines skipped = skipped_lines_from_toolkit_report(report, input);
    ASSERT_EQ(skipped.size(), 3u);
    EXPECT_EQ(skipped[0].line_number, 2u);
    EXPECT_EQ(skipped[0].reason, "bad date 2024 13 40");
    EXPECT_EQ(skipped[0].text, "first line");
    EXPECT_EQ(skipped[1].line_number, 3u);
    EXPECT_EQ(skipped[1].reason, "altitude is missing for rover");
    EXPECT_EQ(skipped[1].text, "second line");
    EXPECT_EQ(skipped[2].line_number, 9u);
    EXPECT_EQ(skipped[2].text, "");
    EXPECT_TRUE(skipped_lines_from_toolkit_report("", input).empty());
}

// The 80-column writer's messages name no line; a message repeated at once is counted.
TEST(ToolkitReport, ReadsTheWritersMessagesAsUnlocatedEntries) {
    const std::string report =
        "Error: can't process unusual elements in mpc80\n"
        "Error: can't process unusual elements in mpc80\n"
        "Warning: trkSub ABCDEFGH is too long for obs80, removing the first character\n";
    // The "Error: " and "Warning: " prefixes are dropped. Line number 0 and empty text mark the
    // message as naming no line, and a message repeated directly is merged into one entry whose
    // last field counts the repeats.
    const SkippedLines skipped = skipped_lines_from_toolkit_report(report, "");
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0], (SkippedLine{0, "can't process unusual elements in mpc80", "", 2}));
    EXPECT_EQ(skipped[1],
              (SkippedLine{0, "trkSub ABCDEFGH is too long for obs80, removing the first character", "", 1}));
}

// The converter's real report for a line it cannot decode names that line.
TEST_F(IauRouteTest, TheConvertersReportNamesTheLineItLeftOut) {
    const std::string input =
        "COD I41\n"
        "     K24A01B  C2024 01 15.12345 03 45 12.34 +12 34 56.7          18.5 GV     I41\n"
        "     K24A01B  C2024 13 45.13512 03 45 14.02 +12 35 03.1          18.6 GV     I41\n";
    const std::string xml = convert(input, "ades-xml-2022");
    EXPECT_NE(xml.find("<optical>"), std::string::npos);
    const SkippedLines skipped = skipped_lines_from_toolkit_report(report_.str(), input);
    ASSERT_EQ(skipped.size(), 1u) << report_.str();
    EXPECT_EQ(skipped[0].line_number, 3u);
    EXPECT_FALSE(skipped[0].reason.empty());
    EXPECT_TRUE(skipped[0].text.find("2024 13 45") != std::string::npos);
}

}  // namespace
}  // namespace vantiro::testing
