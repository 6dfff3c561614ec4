/*
 * Tests the conversions between OBS80 sexagesimal text and degrees. The readers split a field into
 * two or three parts and throw ConversionError naming the field or the part that fails. The
 * writers turn degrees into fields ending in a space: RA is reduced into one turn and rounded to
 * hundredths of a second, and Dec is rounded to tenths, with carries into minutes and degrees or
 * hours. The last test reads back what was written.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"

namespace vantiro {
namespace {

// Two parts mean minutes with a fraction: "10 00.60" is 10.01 h × 15 = 150.15°, and "21 33.8" is
// 21.56333 h = 323.45°.
TEST(SexagesimalToDegrees, ReadsTwoOrThreeParts) {
    EXPECT_NEAR(sexagesimal_ra_to_deg("10 00 36.00 "), 150.15, 1e-12);
    EXPECT_NEAR(sexagesimal_ra_to_deg("10 00.60    "), 150.15, 1e-12);
    EXPECT_NEAR(sexagesimal_ra_to_deg(" 3 49  9.89 "), 57.291208333333, 1e-9);  // space-padded parts
    EXPECT_NEAR(sexagesimal_ra_to_deg("+08 32 36.283"), 128.151179166667, 1e-9);
    EXPECT_NEAR(sexagesimal_ra_to_deg("23 59 59.999"), 359.999995833333, 1e-9);
    EXPECT_NEAR(sexagesimal_ra_to_deg("21 33.8     "), 323.45, 1e-12);
    EXPECT_NEAR(sexagesimal_ra_to_deg("１０ ００ ３６.００"), 150.15, 1e-12);  // digits of any script

    EXPECT_NEAR(sexagesimal_dec_to_deg("+13 59 45.0 "), 13.995833333333, 1e-9);
    EXPECT_NEAR(sexagesimal_dec_to_deg("-29 14 17.34"), -29.23815, 1e-12);
    EXPECT_NEAR(sexagesimal_dec_to_deg("-05 58      "), -5.966666666667, 1e-9);
    // The sign applies to the whole value even with zero degrees, so "-00 30" gives -0.5, not
    // +0.5.
    EXPECT_EQ(sexagesimal_dec_to_deg("-00 30 00.0 "), -0.5);
    EXPECT_EQ(sexagesimal_dec_to_deg("+00 30 00.0 "), 0.5);
    EXPECT_TRUE(std::signbit(sexagesimal_dec_to_deg("-00 00 00.0 ")));  // the sign of minus zero degrees
}

TEST(SexagesimalToDegrees, FailsWithTheFieldOrThePart) {
    // Returns the exception's message, or "no failure" when the call returns, so a missing throw
    // shows up in the comparison.
    const auto message = [](double (*read)(std::string_view), const char* field) {
        try {
            read(field);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    // A field that splits into one, zero or four parts is refused as a whole. A part that fails to
    // read is named with its field: the letter O in "1O", a fraction in the hours, "inf", an
    // underscore, a stray sign or a second point.
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "10          "), "invalid RA field '10          '");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "            "), "invalid RA field '            '");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "10 00 36 00 "), "invalid RA field '10 00 36 00 '");
    EXPECT_EQ(message(sexagesimal_dec_to_deg, "+13"), "invalid Dec field '+13'");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "1O 00 36.00 "), "invalid RA hours '1O' in field '1O 00 36.00 '");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "10.5 00 36.0"), "invalid RA hours '10.5' in field '10.5 00 36.0'");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "10 00 inf   "), "invalid RA seconds 'inf' in field '10 00 inf   '");
    EXPECT_EQ(message(sexagesimal_ra_to_deg, "10 0_0 36   "), "invalid RA minutes '0_0' in field '10 0_0 36   '");
    EXPECT_EQ(message(sexagesimal_dec_to_deg, "-1- 30 00.0 "),
              "invalid Dec degrees '-1-' in field '-1- 30 00.0 '");
    EXPECT_EQ(message(sexagesimal_dec_to_deg, "+13 59 4.5.0"),
              "invalid Dec seconds '4.5.0' in field '+13 59 4.5.0'");
}

struct WriteCase {
    double degrees;
    const char* field;
};

class RightAscensionField : public testing::TestWithParam<WriteCase> {};

TEST_P(RightAscensionField, IsWritten) { EXPECT_EQ(deg_to_ra_sexagesimal(GetParam().degrees), GetParam().field); }

// RA is taken modulo 360, so -15 becomes 345 = 23 h and 375 becomes 15 = 1 h. 359.9999999° is 23 h
// 59 m 59.999976 s, which rounds to 60.00 s, carries through minutes into 24 h and wraps to 0 h.
INSTANTIATE_TEST_SUITE_P(Degrees, RightAscensionField,
                         testing::Values(WriteCase{150.15, "10 00 36.00 "},
                                         WriteCase{0.0, "00 00 00.00 "},
                                         WriteCase{-0.0, "00 00 00.00 "},
                                         WriteCase{83.148125, "05 32 35.55 "},
                                         WriteCase{359.9999999, "00 00 00.00 "},  // 60 s and 60 min carry to 0 h
                                         WriteCase{359.99995, "23 59 59.99 "},
                                         WriteCase{-15.0, "23 00 00.00 "},
                                         WriteCase{-1e-20, "00 00 00.00 "},  // 360 after reduction is 0 h
                                         WriteCase{375.0, "01 00 00.00 "},
                                         WriteCase{14.99999999, "01 00 00.00 "}));

class DeclinationField : public testing::TestWithParam<WriteCase> {};

TEST_P(DeclinationField, IsWritten) { EXPECT_EQ(deg_to_dec_sexagesimal(GetParam().degrees), GetParam().field); }

// A negative value gets '-' even when it rounds to zero (-0.00001° is -0.036″), while -0.0 is not
// below zero and gets '+'. 5.9999999° rounds up to +06 00 00.0, and degrees past 99 take a third
// digit.
INSTANTIATE_TEST_SUITE_P(Degrees, DeclinationField,
                         testing::Values(WriteCase{-0.5, "-00 30 00.0 "},
                                         WriteCase{-0.00001, "-00 00 00.0 "},
                                         WriteCase{-0.0, "+00 00 00.0 "},
                                         WriteCase{0.0, "+00 00 00.0 "},
                                         WriteCase{89.99999999, "+90 00 00.0 "},
                                         WriteCase{13.995833333333332, "+13 59 45.0 "},
                                         WriteCase{-29.23815, "-29 14 17.3 "},
                                         WriteCase{5.9999999, "+06 00 00.0 "},
                                         WriteCase{-90.0, "-90 00 00.0 "},
                                         WriteCase{123.5, "+123 30 00.0 "}));  // no upper limit

// Values with no finite degrees are refused with ConversionError instead of producing digits.
TEST(SexagesimalFields, NonFiniteAnglesCannotBeWritten) {
    EXPECT_THROW(deg_to_ra_sexagesimal(std::numeric_limits<double>::quiet_NaN()), ConversionError);
    EXPECT_THROW(deg_to_ra_sexagesimal(std::numeric_limits<double>::infinity()), ConversionError);
    EXPECT_THROW(deg_to_dec_sexagesimal(-std::numeric_limits<double>::infinity()), ConversionError);
    // Finite, but its seconds overflow.
    EXPECT_THROW(deg_to_dec_sexagesimal(std::numeric_limits<double>::max()), ConversionError);
}

// Steps of odd sizes sweep each range. The tolerance is half the last written digit, 0.005 s × 15
// / 3600 degree for RA and 0.05″ / 3600 for Dec, plus 1e-12 for floating error.
TEST(SexagesimalFields, WrittenFieldsReadBackWithinTheirPrecision) {
    for (double ra = 0.0; ra < 360.0; ra += 7.123456789) {
        EXPECT_NEAR(sexagesimal_ra_to_deg(deg_to_ra_sexagesimal(ra)), ra, 0.005 * 15 / 3600 + 1e-12) << ra;
    }
    for (double dec = -90.0; dec <= 90.0; dec += 3.3216549) {
        EXPECT_NEAR(sexagesimal_dec_to_deg(deg_to_dec_sexagesimal(dec)), dec, 0.05 / 3600 + 1e-12) << dec;
    }
}

}  // namespace
}  // namespace vantiro
