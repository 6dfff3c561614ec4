/*
 * Tests the number text functions. format_fixed and append_fixed round the exact binary value to a
 * decimal count, and are checked against printf's %f over random and edge values. format_shortest
 * must give text that parse_double reads back to the same double. parse_double and parse_int
 * accept only a whole number with optional surrounding white space. round_to_decimals must equal
 * the double read back from format_fixed's text.
 */
#include "text/numbers.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace vantiro::text {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The reference result is snprintf with "%.*f"; the buffer is big enough for the values and
// decimal counts these tests pass.
std::string printf_fixed(double value, int decimals) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

TEST(FormatFixed, RoundsCorrectlyFromTheBinaryValue) {
    struct Case {
        double value;
        int decimals;
        std::string_view text;
    };
    // Rounding works on the stored double, not on the decimal literal. 2.675 is held slightly
    // below, so it gives 2.67. 0.125 is exact, so its tie goes to the even digit: 0.12.
    const Case cases[] = {
        {2.675, 2, "2.67"},        // stored just below 2.675
        {1.005, 2, "1.00"},
        {0.125, 2, "0.12"},        // exact tie: to even
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {-0.0, 1, "-0.0"},
        {-0.004, 2, "-0.00"},
        {0.1, 20, "0.10000000000000000555"},
        {1e21, 0, "1000000000000000000000"},
        {123.456, -1, "123"},      // a negative count counts as 0
        {kInf, 2, "inf"},
        {-kInf, 2, "-inf"},
    };
    for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, c.decimals), c.text) << c.value;
    // The largest double has 309 integer digits, so two decimals give 309 + 1 + 2 = 312
    // characters.
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::max(), 2).size(), 309u + 3u);
}

TEST(FormatFixed, AgreesWithPrintfInTheCLocale) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> exponent(-12, 12);
    std::uniform_int_distribution<int> decimals(0, 12);
    for (int i = 0; i < 20000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 == 0 ? 1 : -1);
        const int places = decimals(random);
        ASSERT_EQ(format_fixed(value, places), printf_fixed(value, places)) << value;
    }
    for (int cents = 0; cents < 10000; ++cents) {  // every x.xx5 tie-looking value
        // cents runs from 0 to 9999, so the values go 0.0005, 0.0015, ... up to 9.9995. Each looks
        // like a tie at the third decimal, but the double only lies near it, so the digit depends
        // on which side it falls.
        const double value = cents / 1000.0 + 0.0005;
        ASSERT_EQ(format_fixed(value, 3), printf_fixed(value, 3)) << value;
    }
}

TEST(FormatFixed, AgreesWithPrintfAcrossAllMagnitudesAndDecimalCounts) {
    // Ordinary values take an integer path, the others std::to_chars: both must agree with printf
    // on either side of the limits (2^63, 19 decimals, tiny values, exact ties).
    std::mt19937_64 random(80);
    std::uniform_int_distribution<int> binaryExponent(-90, 80);
    std::uniform_int_distribution<int> decimals(0, 22);
    for (int i = 0; i < 40000; ++i) {
        // Every third round, shifting right by 60 leaves a 4-bit mantissa, whose few bits make
        // exact ties likely. Otherwise the shift leaves 53 bits, a full double mantissa.
        const auto mantissa = static_cast<double>(random() >> (i % 3 == 0 ? 60 : 11));  // short ones make ties
        const double value = std::ldexp(mantissa, binaryExponent(random)) * (i % 2 == 0 ? 1 : -1);
        const int places = decimals(random);
        ASSERT_EQ(format_fixed(value, places), printf_fixed(value, places)) << value << " " << places;
    }
    // The first two values are 2^63 and the largest double below it, on either side of the integer
    // path's limit. 4.9e-324 reads as the smallest subnormal, and 0.5 and 1.5 are exact ties at 0
    // decimals.
    for (const double value : {9223372036854775807.0, 9223372036854774784.0, 4.9e-324, 0.5, 1.5, 0.05, 1e-19}) {
        for (int places = 0; places <= 20; ++places) {
            ASSERT_EQ(format_fixed(value, places), printf_fixed(value, places)) << value << " " << places;
        }
    }
}

TEST(AppendFixed, AppendsToExistingText) {
    std::string out = "ra=";
    // The value is appended after the existing "ra=" as "123.46". With 0 decimals, -1.0 then gives
    // "-1" with no point.
    append_fixed(out, 123.4567, 2);
    out += ';';
    append_fixed(out, -1.0, 0);
    EXPECT_EQ(out, "ra=123.46;-1");
}

TEST(FormatShortest, GivesTheShortestTextThatReadsBack) {
    const std::pair<double, std::string_view> cases[] = {
        {0.1, "0.1"},       {100.0, "100"},     {1e-07, "1e-07"},   {1e22, "1e+22"},
        {-0.0, "-0"},       {0.30000000000000004, "0.30000000000000004"},
        {5e-324, "5e-324"}, {123456.789, "123456.789"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(format_shortest(value), text);

    std::mt19937_64 random(7);
    for (int i = 0; i < 10000; ++i) {
        double value;
        const std::uint64_t bits = random();
        // Random bit patterns reach every exponent and the subnormals. Infinities and NaNs are
        // skipped, because a NaN never compares equal to itself.
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(parse_double(format_shortest(value)), value) << format_shortest(value);
    }
}

TEST(ParseDouble, AcceptsDecimalNumbersAndTheSpecialWords) {
    const std::pair<std::string_view, double> cases[] = {
        {"1", 1},          {" 1.5\t", 1.5},     {"+2", 2},         {"-3.25", -3.25},
        {".5", 0.5},       {"5.", 5},           {"1e3", 1000},     {"1E-3", 0.001},
        {"+1e+3", 1000},   {"007", 7},          {"inf", kInf},     {"-Infinity", -kInf},
        {"+INF", kInf},    {"\xC2\xA0" "12.5\xE3\x80\x80", 12.5},
        {"1e400", kInf},   {"-1e400", -kInf},   {"123456789e301", kInf},
        {"1e-400", 0.0},   {"0.0001e-320", 0.0}, {"0e999999999999999999999", 0.0},
        {"5e-324", 5e-324},
    };
    // Out-of-range values become infinity or a signed zero instead of failing, and surrounding
    // white space is ignored.
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_double(text), value) << text;

    EXPECT_TRUE(std::signbit(*parse_double("-1e-400")));
    EXPECT_TRUE(std::signbit(*parse_double("-0")));
    for (const std::string_view nan : {"nan", "NaN", "-nan", " +NAN "}) {
        const auto value = parse_double(nan);
        ASSERT_TRUE(value) << nan;
        EXPECT_TRUE(std::isnan(*value)) << nan;
    }
}

TEST(ParseDouble, RejectsEverythingElse) {
    for (const std::string_view text :
         {"", " ", "+", "-", ".", "e5", "1e", "1e+", "0x10", "1_0", "12.5abc", "+-1", "--1",
          "1e5.5", "1 2", "nan(1)", "infinit", "in f", "1,5", "\xEF\xBC\x91", "\xEF\xBB\xBF" "1"}) {
        // Parsing is all or nothing. Trailing text, a second sign, a comma, hex, a leading BOM or
        // an incomplete exponent each give nullopt.
        EXPECT_EQ(parse_double(text), std::nullopt) << text;
    }
}

TEST(ParseInt, ReadsAWholeDecimalInteger) {
    const std::pair<std::string_view, std::optional<long long>> cases[] = {
        {"42", 42},   {" -7 ", -7},  {"+5", 5},     {"0", 0},
        {"9223372036854775807", std::numeric_limits<long long>::max()},
        {"", std::nullopt},          {"+", std::nullopt},    {"-", std::nullopt},
        {"+-1", std::nullopt},       {"1.0", std::nullopt},  {"1e3", std::nullopt},
        {"0x1", std::nullopt},       {"12a", std::nullopt},  {"99999999999999999999", std::nullopt},
    };
    // Unlike parse_double, parse_int rejects a point or an exponent, and a value past long long's
    // range gives nullopt rather than saturating.
    for (const auto& [text, value] : cases) EXPECT_EQ(parse_int(text), value) << text;
}

TEST(RoundToDecimals, GivesTheDoubleNearestTheCorrectlyRoundedText) {
    EXPECT_EQ(round_to_decimals(2.675, 2), 2.67);
    EXPECT_EQ(round_to_decimals(0.125, 2), 0.12);
    EXPECT_EQ(round_to_decimals(1.23456, 3), 1.235);
    EXPECT_EQ(round_to_decimals(-1.5, 0), -2.0);
    EXPECT_EQ(round_to_decimals(0.1 + 0.2, 10), 0.3);
    EXPECT_EQ(round_to_decimals(kInf, 2), kInf);
    EXPECT_TRUE(std::isnan(round_to_decimals(std::nan(""), 2)));
}

TEST(RoundToDecimals, AgreesWithTheTextEverywhereIncludingNearHalves) {
    // The definition: the double from_chars reads from the correctly rounded text.
    const auto through_text = [](double value, int decimals) {
        // The expected value comes from formatting to the decimal count and letting from_chars
        // pick the double nearest that text.
        const std::string text = format_fixed(value, decimals);
        double read = 0;
        std::from_chars(text.data(), text.data() + text.size(), read);
        return read;
    };
    std::mt19937_64 random(26);
    std::uniform_real_distribution<double> coordinate(-400.0, 400.0);
    std::uniform_int_distribution<int> places(0, 12);
    for (int round = 0; round < 200000; ++round) {
        const int decimals = places(random);
        const double value = coordinate(random);
        // Values next to a half of the last place, which the scaled value must leave to the text.
        const double unit = std::pow(10.0, -decimals);
        // half is the midpoint of the decimal step that contains value. For example, 1.23 with 1
        // decimal gives floor(12.3) = 12, so half = 12.5 × 0.1 ≈ 1.25.
        const double half = (std::floor(value / unit) + 0.5) * unit;
        // The probes are the value, the midpoint, the doubles just either side of it, and the
        // negated midpoint, so an error from rounding a scaled value near a half shows up.
        for (const double probe : {value, half, std::nextafter(half, 0.0), std::nextafter(half, 1e9), -half}) {
            const double expected = through_text(probe, decimals);
            const double got = round_to_decimals(probe, decimals);
            // Comparing bit patterns also tells -0.0 from 0.0, which == treats as equal.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(expected))
                << format_fixed(probe, 20) << " to " << decimals;
        }
    }
}

}  // namespace
}  // namespace vantiro::text
