// Sexagesimal values and dates as the 80-column layer reads them: the layout, the precision
// the digits imply, and the texts that fit no layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "obs80/sexagesimal.hpp"

namespace vantiro::obs80 {
namespace {

// One text and the parts read_sexagesimal must return. prec is in units of the smallest part's
// next unit down: 0.1 minute is 6, and 0.01 minute is 0.6.
struct Layout {
    const char* text;
    int first;
    double minutes;
    double seconds;
    double prec;
    SexagesimalLayout layout;
};

// Names each parameter by its text in test output.
void PrintTo(const Layout& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ReadsLayout : public testing::TestWithParam<Layout> {};

TEST_P(ReadsLayout, WithThePrecisionOfItsDigits) {
    const Layout& c = GetParam();
    const std::optional<SexagesimalValue> value = read_sexagesimal(c.text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->first, c.first);
    EXPECT_DOUBLE_EQ(value->minutes, c.minutes);
    EXPECT_DOUBLE_EQ(value->seconds, c.seconds);
    EXPECT_DOUBLE_EQ(value->prec, c.prec);
    EXPECT_EQ(value->layout, c.layout);
}

// A trailing point still counts as Normal with prec 1, while no point at all gives IntegerSeconds.
// Leading blanks pad the fields, and non-ASCII decimal digits read as 12.
INSTANTIATE_TEST_SUITE_P(Layouts, ReadsLayout, testing::Values(
    Layout{"12 34 56.789", 12, 34, 56.789, 0.001, SexagesimalLayout::Normal},
    Layout{" 1  2  3.4  ", 1, 2, 3.4, 0.1, SexagesimalLayout::Normal},
    Layout{"12 34 56.", 12, 34, 56, 1, SexagesimalLayout::Normal},
    Layout{"12 34 56", 12, 34, 56, 1, SexagesimalLayout::IntegerSeconds},
    Layout{"12 34.56", 12, 34.56, 0, 0.6, SexagesimalLayout::MinutesHundredths},
    Layout{"12 34.5", 12, 34.5, 0, 6, SexagesimalLayout::MinutesTenths},
    Layout{"12 34", 12, 34, 0, 60, SexagesimalLayout::IntegerMinutes},
    Layout{"\u0661\u0662 34 56.7", 12, 34, 56.7, 0.1, SexagesimalLayout::Normal}));

TEST(Sexagesimal, OtherTextsFitNoLayout) {
    // Wrong field counts or widths, three decimals of minutes, a fractional leading field, stray
    // letters and an explicit plus sign all fail.
    for (const char* text : {"", "12", "123 34 56", "12 34.567", "12.5 34", "12 34 56 7", "12 34 5x", "+12 34"}) {
        EXPECT_FALSE(read_sexagesimal(text).has_value()) << '"' << text << '"';
    }
}

TEST(SexagesimalDate, ReadsTheDateOfColumns16To32) {
    // The fraction is kept as its digit text, without the trailing blank column, so no precision
    // is lost.
    const std::optional<SexagesimalDate> date = read_sexagesimal_date("2014 09 23.12345 ");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->year, 2014);
    EXPECT_EQ(date->month, 9u);
    EXPECT_EQ(date->day, 23u);
    EXPECT_EQ(date->fraction_digits, "12345");
    // Years before 1600, month 13, day 32, a missing or empty fraction, trailing letters and
    // hyphens are all refused.
    for (const char* text : {"1599 01 01.5", "2020 13 01.5", "2020 01 01", "2020 01 01.", "2020 01 32.5",
                             "2020 01 01.5x", "2020-01-01.5"}) {
        EXPECT_FALSE(read_sexagesimal_date(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace vantiro::obs80
