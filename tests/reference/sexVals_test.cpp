/*
 * Tests the sexagesimal conversions between text and decimal degrees or ISO timestamps, the record
 * checks that store converted values, the error messages, and the counters of layouts and date
 * precisions. The parameterized suites feed each forward result, degrees and precision, into the
 * reverse conversion, so each case pins both directions. Failures are caught as AdesError and
 * compared by their whole message text, built by sexValMessage. Each test uses its own
 * SexagesimalCounts, which the conversions update as they accept input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {
namespace {

// Returns the message of the AdesError the action raised. If nothing is thrown it returns "(no
// failure)", so a missing throw shows up as a mismatched message. Other exception types propagate
// and fail the test.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AdesError& error) {
        return error.what();
    }
    return "(no failure)";
}

// Mirrors the conversions' message format: the reason in parentheses, then a newline and the
// offending text.
std::string sexValMessage(const std::string& msg, const std::string& line) {
    return "Invalid Sexagesimal string (" + msg + ") in string \n" + line;
}

struct AngleCase {
    const char* sexagesimal;
    const char* degrees;
    // Precision in seconds taken from the layout, e.g. 0.001 for three decimals of seconds, 0.6
    // for two decimals of minutes, 60 for whole minutes.
    double prec;
    const char* back;  // the reverse conversion at that precision
};

// Lets gtest name a failing parameter by its input text.
void PrintTo(const AngleCase& c, std::ostream* out) { *out << '"' << c.sexagesimal << '"'; }

class RightAscension : public testing::TestWithParam<AngleCase> {};

TEST_P(RightAscension, ConvertsBothWays) {
    const AngleCase& c = GetParam();
    SexagesimalCounts counts;
    const DecimalAngle ra = sexRaToDecRa(c.sexagesimal, counts);
    EXPECT_EQ(ra.degrees, c.degrees);
    EXPECT_EQ(ra.prec, c.prec);
    EXPECT_EQ(decRaToSexRa(ra.degrees, ra.prec), c.back);
}

// RA degrees carry three more decimals than the seconds: 12 h 34 m 56.789 s is 180 + 34/4 +
// 56.789/240 = 188.73662083, written 188.736621. The reverse zero-pads each field and blank-pads
// short layouts to twelve characters.
INSTANTIATE_TEST_SUITE_P(Layouts, RightAscension, testing::Values(
    AngleCase{"12 34 56.789", "188.736621", 0.001, "12 34 56.789"},
    AngleCase{"12 34 56.78 ", "188.73658", 0.01, "12 34 56.78 "},
    AngleCase{"12 34 56.7  ", "188.7362", 0.1, "12 34 56.7  "},
    AngleCase{"12 34 56.7891", "188.7366213", 0.0001, "12 34 56.7891"},
    AngleCase{"12 34 56", "188.733", 1, "12 34 56    "},
    AngleCase{"12 34 56.   ", "188.733", 1, "12 34 56    "},
    AngleCase{"12 34.56", "188.640", 0.6, "12 34.56    "},
    AngleCase{"12 34.5", "188.62", 6, "12 34.5     "},
    AngleCase{"12 34", "188.5", 60, "12 34       "},
    AngleCase{" 1  2  3.4", "15.5142", 0.1, "01 02 03.4  "},
    AngleCase{"00 00 00.000", "0.000000", 0.001, "00 00 00.000"},
    AngleCase{"23 59 59.999", "359.999996", 0.001, "23 59 59.999"},
    AngleCase{"\u0661\u0662 34 56.7", "188.7362", 0.1, "12 34 56.7  "}));

struct ReverseCase {
    const char* degrees;
    double prec;
    const char* sexagesimal;
};

// Seconds are rounded first and then carried. 188.748333° is 12 h 34 m 59.6 s, which rounds to 60
// s at prec 1 and becomes 12 35 00. 359.999999° reaches 24 h and wraps to 00.
TEST(DecRaToSexRa, CarriesRoundedSecondsAndMinutes) {
    const ReverseCase cases[] = {
        {"188.748333", 1, "12 35 00    "},
        {"188.749999", 0.001, "12 35 00.000"},
        {"0.0", 0.001, "00 00 00.000"},
        {"359.999999", 0.001, "00 00 00.000"},  // 24 hours wrap to 0
        {"29.9999", 0.6, "02 00.00    "},       // minutes 59.9996 round up to the next hour
        {"14.99", 60, "01 00       "},
    };
    for (const ReverseCase& c : cases) {
        EXPECT_EQ(decRaToSexRa(c.degrees, c.prec), c.sexagesimal) << c.degrees << " at " << c.prec;
    }
    // Non-numeric, non-finite and very large degree texts are refused by both reverse conversions.
    for (const char* bad : {"abc", "", "nan", "inf", "1e300"}) {
        EXPECT_THROW(decRaToSexRa(bad, 1), AdesError) << bad;
        EXPECT_THROW(degDeclToSexDecl(bad, 1), AdesError) << bad;
    }
    // A precision that matches no layout, such as 10 or 0, is refused.
    EXPECT_THROW(decRaToSexRa("12.0", 10), AdesError);
    EXPECT_THROW(decRaToSexRa("12.0", 0), AdesError);
}

class Declination : public testing::TestWithParam<AngleCase> {};

TEST_P(Declination, ConvertsBothWays) {
    const AngleCase& c = GetParam();
    SexagesimalCounts counts;
    const DecimalAngle dec = sexDeclToDecDecl(c.sexagesimal, counts);
    EXPECT_EQ(dec.degrees, c.degrees);
    EXPECT_EQ(dec.prec, c.prec);
    EXPECT_EQ(degDeclToSexDecl(dec.degrees, dec.prec), c.back);
}

// Declination degrees carry four more decimals than the seconds: 12 + 34/60 + 56.78/3600 =
// 12.5824389, written 12.582439. The sign comes from the text, so a negative zero stays negative
// both ways.
INSTANTIATE_TEST_SUITE_P(Layouts, Declination, testing::Values(
    AngleCase{"+12 34 56.78", "12.582439", 0.01, "+12 34 56.78"},
    AngleCase{"-12 34 56.7 ", "-12.58242", 0.1, "-12 34 56.7 "},
    AngleCase{"+12 34 56.789", "12.5824414", 0.001, "+12 34 56.789"},
    AngleCase{"-00 30 00.0 ", "-0.50000", 0.1, "-00 30 00.0 "},
    AngleCase{"-00 00 00.0 ", "-0.00000", 0.1, "-00 00 00.0 "},
    AngleCase{"+00 00 00   ", "0.0000", 1, "+00 00 00   "},
    AngleCase{"-05 06.78", "-5.1130", 0.6, "-05 06.78   "},
    AngleCase{"-05 06.7", "-5.112", 6, "-05 06.7    "},
    AngleCase{"+05 06", "5.10", 60, "+05 06      "},
    AngleCase{"+89 59 59.99", "89.999997", 0.01, "+89 59 59.99"}));

// 10.999889° is 10° 59′ 59.6″, which rounds up to 11 00 00 at prec 1. A positive value gets an
// explicit plus sign.
TEST(DegDeclToSexDecl, CarriesAndKeepsTheSign) {
    const ReverseCase cases[] = {
        {"10.999889", 1, "+11 00 00   "},
        {"-10.999889", 1, "-11 00 00   "},
        {"-0.0", 0.1, "-00 00 00.0 "},
        {"0.0", 0.1, "+00 00 00.0 "},
        {"-0.5", 0.6, "-00 30.00   "},
    };
    for (const ReverseCase& c : cases) {
        EXPECT_EQ(degDeclToSexDecl(c.degrees, c.prec), c.sexagesimal) << c.degrees << " at " << c.prec;
    }
}

TEST(SexagesimalFailures, NameTheTextAndTheLayout) {
    SexagesimalCounts counts;
    const std::string layout = "sexagesimal date must be \"HH MM SS.ss\" not ";
    for (const char* text : {"", "12", "123 45 67", "12 34 56 78", "12:34:56", "12 34.", "12 34.567", "12.5 34",
                             "12 34.5 6", "12 60 00.0x"}) {
        EXPECT_EQ(messageOf([&] { sexRaToDecRa(text, counts); }), sexValMessage(layout, text)) << text;
    }
    // The sign is stripped before the layout check, so the message quotes only the rest of the
    // text.
    EXPECT_EQ(messageOf([&] { sexDeclToDecDecl("+12 3x", counts); }), sexValMessage(layout, "12 3x"));
    // Column 1 must hold + or -. A blank, an empty text or a multi-byte character fails the sign
    // check, and the whole first character is quoted.
    EXPECT_EQ(messageOf([&] { sexDeclToDecDecl(" 05 06 07", counts); }),
              sexValMessage("column 1 must be \"('+', '-')\" not \" \"", " 05 06 07"));
    EXPECT_EQ(messageOf([&] { sexDeclToDecDecl("", counts); }),
              sexValMessage("column 1 must be \"('+', '-')\" not \"\"", ""));
    EXPECT_EQ(messageOf([&] { sexDeclToDecDecl("\u00b105 06", counts); }),
              sexValMessage("column 1 must be \"('+', '-')\" not \"\u00b1\"", "\u00b105 06"));
    // Rejected inputs add nothing to any layout counter.
    EXPECT_EQ(counts.countNormal + counts.countIntegerSeconds + counts.countMinutesHundredths +
                  counts.countMinutesTenths + counts.countIntegerMinutes,
              0);
}

TEST(ValueError, ChecksColumns) {
    const std::string_view signs[] = {"+", "-"};
    // With a list of allowed values the text must equal one of them. The message names a single
    // column when start equals end, and a range otherwise.
    EXPECT_NO_THROW(valueError("-", "line", 1, 1, signs));
    EXPECT_EQ(messageOf([&] { valueError("x", "the line", 3, 5, signs); }),
              sexValMessage("columns 3-5 must be \"('+', '-')\" not \"x\"", "the line"));
    // Without a list the text must be blank: spaces and tabs pass, but an empty text does not.
    EXPECT_NO_THROW(valueError("  \t", "line", 2, 4));
    EXPECT_EQ(messageOf([] { valueError("", "the line", 2, 2); }),
              sexValMessage("column 2 must be blank not \"\"", "the line"));
    EXPECT_EQ(messageOf([] { valueError(" x ", "the line", 2, 4); }),
              sexValMessage("columns 2-4 must be blank not \" x \"", "the line"));
}

struct DateCase {
    const char* date;
    bool intsec;
    bool microsec;
    bool mpcRounding;
    const char* timestamp;
    // precTime is 10^(6 − n) for n fraction digits of the day, e.g. 5 digits give 10 and 1 digit
    // gives 100000.
    double precTime;
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << '"' << c.date << '"'; }

class SexDateToISO : public testing::TestWithParam<DateCase> {};

TEST_P(SexDateToISO, GivesTheTimestamp) {
    const DateCase& c = GetParam();
    SexagesimalCounts counts;
    const IsoDate iso = sexDateToISO(c.date, counts, c.intsec, c.microsec, c.mpcRounding);
    EXPECT_EQ(iso.timestamp, c.timestamp);
    EXPECT_EQ(iso.precTime, c.precTime);
}

// 0.12345 day is 10666.08 s, which is 02:57:46.08. With mpcRounding the seconds get three
// decimals. Without it they keep what the precision supports: 0.1234 day is 10661.76 s, written
// 42. intsec rounds 0.123456 day (10666.5984 s) to 47.
INSTANTIATE_TEST_SUITE_P(Dates, SexDateToISO, testing::Values(
    DateCase{"2014 09 23.12345", false, false, true, "2014-09-23T02:57:46.080Z", 10},
    DateCase{"2014 09 23.12345 ", false, false, true, "2014-09-23T02:57:46.080Z", 10},
    DateCase{"2020 01 01.7", false, false, true, "2020-01-01T16:48:00.000Z", 100000},
    DateCase{"2020 01 01.35", false, false, true, "2020-01-01T08:24:00.000Z", 10000},
    DateCase{"2014 09 23.5", false, false, true, "2014-09-23T12:00:00.000Z", 100000},
    DateCase{"2014 09 23.123456", true, false, true, "2014-09-23T02:57:47Z", 1},
    DateCase{"2014 09 23.123456", false, true, true, "2014-09-23T02:57:46.598400Z", 1},
    DateCase{"2014 09 23.12345", false, false, false, "2014-09-23T02:57:46.1Z", 10},
    DateCase{"2014 09 23.1234", false, false, false, "2014-09-23T02:57:42Z", 100},
    DateCase{"2020 12 31.99999999", true, false, true, "2021-01-01T00:00:00Z", 0.01},
    DateCase{"2020 12 31.9999999999", false, false, true, "2021-01-01T00:00:00.000Z", 0.0001},
    DateCase{"2020 02 29.5", false, false, true, "2020-02-29T12:00:00.000Z", 100000},
    DateCase{"1600 01 01.0", false, false, true, "1600-01-01T00:00:00.000Z", 100000},
    DateCase{"2\u0660\u0661\u0664 09 2\u0663.5", false, false, true, "2014-09-23T12:00:00.000Z", 100000}));

// Refused layouts include years before 1600, month 13, a missing or empty fraction, day 0 or 32,
// an unpadded month, trailing characters, other separators and five-digit years.
TEST(SexDateToISOFailure, RefusesMalformedDates) {
    SexagesimalCounts counts;
    const std::string layout = "date must be \"YYYY MM DD.d...\" not ";
    for (const char* date : {"1599 01 01.5", "2020 13 01.5", "2020 01 01", "2020 01 01.", "2020 01 00.5",
                             "2020 01 32.5", "2020  1 01.5", "2020 01 01.5x", "2020-01-01.5", "12020 01 01.5",
                             "2020 01 01.5\t"}) {
        EXPECT_EQ(messageOf([&] { sexDateToISO(date, counts); }), sexValMessage(layout, date)) << date;
    }
    // A day that fits the layout but not the calendar fails with the calendar's own message, not
    // the sexagesimal one.
    const std::string calendar = messageOf([&] { sexDateToISO("2021 02 30.5", counts); });
    EXPECT_NE(calendar.find("day is out of range for month"), std::string::npos) << calendar;
    EXPECT_EQ(calendar.find("Invalid Sexagesimal string"), std::string::npos);
    EXPECT_THROW(sexDateToISO("9999 12 31.9999999", counts, true), AdesError);  // past year 9999
}

// Digits written are 6 − log10(prec), at least one, blank-padded to seventeen characters. 02:57:46
// is 10666/86400 = 0.12344907 day, so prec 1 gives .123449 and prec 1000000 gives .1.
TEST(IsoToSexDate, WritesTheDigitsThePrecisionAllows) {
    const struct {
        const char* timestamp;
        double prec;
        const char* date;
    } cases[] = {
        {"2014-09-23T02:57:46Z", 1, "2014 09 23.123449"},
        {"2014-09-23T02:57:46.08Z", 1000000, "2014 09 23.1     "},
        {"2014-09-23T02:57:46.080Z", 0.1, "2014 09 23.1234500"},
        {"2014-09-23T02:57:46.080Z", 10, "2014 09 23.12345 "},
        {"2020-01-01T16:48:00.000Z", 100000, "2020 01 01.7     "},
        {"2020-01-01T00:00:00Z", 100, "2020 01 01.0000  "},
        {"2014-9-3T2:57:46Z", 1, "2014 09 03.123449"},
        // A fraction that rounds up to a whole day moves to the next day.
        {"2020-01-01T23:59:59.99Z", 1, "2020 01 02.000000"},
        {"2020-12-31T23:59:59.99Z", 1, "2021 01 01.000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isoToSexDate(c.timestamp, c.prec), c.date) << c.timestamp << " at " << c.prec;
    }
    // Rejected: a separator other than T, a missing Z, seven fraction digits, impossible dates or
    // times, and empty text.
    for (const char* bad : {"2014-09-23 02:57:46Z", "2014-09-23T02:57:46", "2014-09-23T02:57:46.1234567Z",
                            "2014-02-30T00:00:00Z", "2014-09-23T24:00:00Z", "2014-09-23T02:60:00Z", ""}) {
        EXPECT_THROW(isoToSexDate(bad, 1), AdesError) << bad;
    }
    EXPECT_THROW(isoToSexDate("2014-09-23T02:57:46Z", 0), AdesError);
}

// The checks read date, raSexagesimal and decSexagesimal, and store obsTime, ra and dec as strings
// and their precisions as doubles.
TEST(CheckRecord, SetsTheConvertedValues) {
    SexagesimalCounts counts;
    LineRecord record{{"date", std::string("2014 09 23.12345 ")},
                      {"raSexagesimal", std::string("12 34 56.78 ")},
                      {"decSexagesimal", std::string("-00 30 00.0 ")}};
    checkDate(record, counts);
    checkRa(record, counts);
    checkDec(record, counts);
    EXPECT_EQ(std::get<std::string>(record.at("obsTime")), "2014-09-23T02:57:46.080Z");
    EXPECT_EQ(std::get<double>(record.at("precTime")), 10);
    EXPECT_EQ(std::get<std::string>(record.at("ra")), "188.73658");
    EXPECT_EQ(std::get<double>(record.at("precRA")), 0.01);
    EXPECT_EQ(std::get<std::string>(record.at("dec")), "-0.50000");
    EXPECT_EQ(std::get<double>(record.at("precDec")), 0.1);

    // Here the third argument yields whole seconds: 0.123449 day is 10665.99 s, written 46.
    LineRecord radar{{"date", std::string("2014 09 23.123449")}};
    checkDate(radar, counts, true);
    EXPECT_EQ(std::get<std::string>(radar.at("obsTime")), "2014-09-23T02:57:46Z");
}

// Each check converts, converts back and requires the reverse to equal the original text. " 1  2
// 3.4  " comes back zero-padded and fails.
TEST(CheckRecord, FailsWhenTheRoundTripDiffers) {
    SexagesimalCounts counts;
    LineRecord record{{"raSexagesimal", std::string(" 1  2  3.4  ")},
                      {"decSexagesimal", std::string("+1 02 03.4  ")},
                      {"date", std::string("2014 09 23.12345")}};
    EXPECT_EQ(messageOf([&] { checkRa(record, counts); }),
              sexValMessage(" RA invalid reverse  = 01 02 03.4   vs  1  2  3.4   decimal 15.5142", " 1  2  3.4  "));
    // The values are set before the check fails.
    EXPECT_EQ(std::get<std::string>(record.at("ra")), "15.5142");
    EXPECT_EQ(std::get<double>(record.at("precRA")), 0.1);
    EXPECT_EQ(messageOf([&] { checkDec(record, counts); }),
              sexValMessage(" Declination invalid reverse  = +01 02 03.4  vs +1 02 03.4   decimal 1.03428",
                            "+1 02 03.4  "));
    // The reversed date is padded to seventeen characters, so a date lacking its trailing blank
    // fails, and obsTime is left unset.
    EXPECT_EQ(messageOf([&] { checkDate(record, counts); }),
              sexValMessage(" Date invalid reverse: 2014 09 23.12345", "2014 09 23.12345 "));
    EXPECT_EQ(record.count("obsTime"), 0u);

    // checkDate refuses precTime below 1, which comes from seven or more fraction digits, though
    // sexDateToISO itself accepts them.
    LineRecord fine{{"date", std::string("2014 09 23.1234567")}};
    EXPECT_EQ(messageOf([&] { checkDate(fine, counts); }),
              sexValMessage("time precision too high for ADES: precTime=0.1", "2014 09 23.1234567"));
    LineRecord finer{{"date", std::string("2014 09 23.12345678901")}};
    EXPECT_EQ(messageOf([&] { checkDate(finer, counts); }),
              sexValMessage("time precision too high for ADES: precTime=1e-05", "2014 09 23.12345678901"));
    LineRecord none;
    EXPECT_THROW(checkRa(none, counts), AdesError);
}

// Seconds with decimals count as Normal. Whole seconds, two or one decimals of minutes and whole
// minutes each have a counter. Dates count by precTime, and values below 1 go under "date small".
TEST(Counts, CountLayoutsAndDatePrecisions) {
    SexagesimalCounts counts;
    for (const char* text : {"12 34 56.7", "12 34 56.78", "12 34 56", "12 34.56", "12 34.5", "12 34"}) {
        sexRaToDecRa(text, counts);
    }
    for (const char* date : {"2014 09 23.5", "2014 09 23.12", "2014 09 23.123456", "2014 09 23.1234567"}) {
        sexDateToISO(date, counts);
    }
    std::ostringstream out;
    printCounts(counts, out);
    EXPECT_EQ(out.str(),
              "Normal: 2\nInteger Seconds: 1\nMinutes Hundredths: 1\nMinutes Tenths: 1\nInteger Minutes: 1\n"
              "date 1: 1\ndate 10: 0\ndate 100: 0\ndate 1000: 0\ndate 10000: 1\ndate 100000: 1\n"
              "date 1000000: 0\ndate big: 0\ndate small: 1\n");
}

TEST(TwoDigit, RoundsToTwoDigits) {
    EXPECT_EQ(twoDigit(5), "05");
    EXPECT_EQ(twoDigit(12.5), "12");  // half to even
    EXPECT_EQ(twoDigit(13.5), "14");
}

}  // namespace
}  // namespace ades
