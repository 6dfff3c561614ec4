/*
 * Tests the single status line that ProgressLine draws. Each report redraws the line after a
 * carriage return, and blanks cover a shorter line. A pass that ends before the delay shows
 * nothing, and finish or destruction ends the line once. group_thousands formats the counts.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "text/progress.hpp"

namespace vantiro::text {
namespace {

TEST(ProgressLine, RedrawsOneLineInPlaceAndEndsIt) {
    std::ostringstream out;
    ProgressLine line(out, 1000, "observations", std::chrono::milliseconds(0));
    // With a total of 1000, position 120 reads as 12%, and the count 1234567 is grouped with
    // commas.
    line.report(1234567, 120);
    const std::string first = out.str();
    ASSERT_TRUE(first.starts_with("\r1,234,567 observations, ")) << first;
    EXPECT_TRUE(first.ends_with("/s, 12% read")) << first;

    line.report(5, 1000);
    const std::string second = out.str().substr(first.size());
    ASSERT_TRUE(second.starts_with("\r5 observations, ")) << second;
    // Blanks cover what is left of the longer line before.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_NE(second.find("100% read "), std::string::npos) << second;

    line.finish();
    EXPECT_TRUE(out.str().ends_with("\n"));
    EXPECT_EQ(out.str().find('\n'), out.str().size() - 1) << "finish draws the last state once and ends the line";
}

TEST(ProgressLine, AShortPassShowsNothing) {
    std::ostringstream out;
    {
        // This quick pass does not reach the default delay, so nothing is drawn.
        ProgressLine line(out, 1000, "observations");
        line.report(10, 500);
        line.finish();
    }
    EXPECT_EQ(out.str(), "");
}

TEST(ProgressLine, AnUnfinishedLineIsEndedWhenTheDisplayGoes) {
    std::ostringstream out;
    {
        ProgressLine line(out, 0, "lines", std::chrono::milliseconds(0));
        // A zero total reads as 100% read.
        line.report(3, 0);
    }
    EXPECT_TRUE(out.str().ends_with("100% read\n")) << out.str();
}

TEST(GroupThousands, PutsACommaBetweenGroupsOfThreeDigits) {
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"}};
    for (const auto& [value, expected] : cases) EXPECT_EQ(group_thousands(value), expected) << value;
}

}  // namespace
}  // namespace vantiro::text
