/*
 * Tests the three date conversions of the 80-column format. obs80_date_to_iso turns year, month
 * and fractional-day column texts into an ISO UTC string with milliseconds. parse_iso_time reads
 * ISO 8601 text into a system time point. iso_to_obs80_date turns ISO text back into a day field
 * with six decimals. Every failure is expected as a ConversionError whose message quotes the
 * rejected input.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80_dates.hpp"

namespace vantiro {
namespace {

using namespace std::chrono_literals;

// The three column texts as read from the line, and the expected ISO string.
struct DayCase {
    const char* year;
    const char* month;
    const char* day;
    const char* iso;
};

class Obs80DateToIso : public testing::TestWithParam<DayCase> {};

// The day text is streamed into the failure message because DayCase has no PrintTo.
TEST_P(Obs80DateToIso, GivesTheTime) {
    const DayCase& c = GetParam();
    EXPECT_EQ(obs80_date_to_iso(c.year, c.month, c.day), c.iso) << c.day;
}

// Worked values: 0.123456 day × 86400 = 10666.5984 s, which is 02:57:46.598. 0.12345 gives
// 10666.08 s, or 46.080. 0.9999999 gives 86399.99136 s, shown as 59.991, so sub-millisecond parts
// are dropped. A blank-padded month, a day without a fraction and a day ending in a bare point are
// all read.
INSTANTIATE_TEST_SUITE_P(
    Days, Obs80DateToIso,
    testing::Values(DayCase{"2024", "01", "05.5", "2024-01-05T12:00:00.000Z"},
                    DayCase{"2024", "01", "05.123456", "2024-01-05T02:57:46.598Z"},
                    DayCase{"2024", "01", "05.12345", "2024-01-05T02:57:46.080Z"},
                    DayCase{"2024", "01", "01.0000001", "2024-01-01T00:00:00.008Z"},  // 8.64 ms, truncated
                    DayCase{"2024", "01", "31.9999999", "2024-01-31T23:59:59.991Z"},
                    DayCase{"2024", " 1", "5", "2024-01-05T00:00:00.000Z"},
                    DayCase{"2024", "01", "05.", "2024-01-05T00:00:00.000Z"},
                    DayCase{"1898", "10", "31.1234", "1898-10-31T02:57:41.760Z"},
                    DayCase{"2024", "02", "29.75", "2024-02-29T18:00:00.000Z"},
                    DayCase{"２０２４", "０１", "０５.５", "2024-01-05T12:00:00.000Z"},  // digits of any script
                    // 13999.5 microseconds: the tie goes to the even 14000, so 14 ms and not 13.
                    DayCase{"2024", "01", "01.00000016203125", "2024-01-01T00:00:00.014Z"},
                    // Rounding up to a whole day carries into the next month and year.
                    DayCase{"2024", "01", "31.999999999999999", "2024-02-01T00:00:00.000Z"},
                    DayCase{"2023", "12", "31.99999999999999999999", "2024-01-01T00:00:00.000Z"}));

// "date does not exist" covers numbers that name no real day, such as February 30, February 29 in
// 2023, month 0 or 13, year 0, a negative day, or a day rounding into year 10000. "invalid date"
// covers text that is no plain decimal: an exponent, NaN, a lone point, or a point in the month.
// Both messages join the inputs with single spaces.
TEST(Obs80DateToIsoFailures, NameWhatCouldNotBeRead) {
    const auto message = [](const char* year, const char* month, const char* day) {
        try {
            obs80_date_to_iso(year, month, day);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message("2024", "02", "30.5"), "date does not exist: '2024 02 30.5'");
    EXPECT_EQ(message("2023", "02", "29"), "date does not exist: '2023 02 29'");
    EXPECT_EQ(message("2024", "13", "01"), "date does not exist: '2024 13 01'");
    EXPECT_EQ(message("2024", "00", "01"), "date does not exist: '2024 00 01'");
    EXPECT_EQ(message("0000", "01", "01"), "date does not exist: '0000 01 01'");
    EXPECT_EQ(message("2024", "01", "-1.5"), "date does not exist: '2024 01 -1.5'");
    EXPECT_EQ(message("9999", "12", "31.99999999999999"), "date does not exist: '9999 12 31.99999999999999'");
    EXPECT_EQ(message("2024", "01", "5e1"), "invalid date '2024 01 5e1'");
    EXPECT_EQ(message("2024", "01", "NaN"), "invalid date '2024 01 NaN'");
    EXPECT_EQ(message("2024", "01", "."), "invalid date '2024 01 .'");
    EXPECT_EQ(message("2024", "1.", "05"), "invalid date '2024 1. 05'");
}

// Accepted: a date alone or with hours, minutes and seconds; a 'T' or space separator; a '.' or
// ',' fraction; an optional Z; surrounding whitespace. A ±hh:mm offset is subtracted to reach UTC,
// so 12:00+02:00 becomes 10:00 and 23:00-02:30 becomes 01:30 of the next day.
TEST(ParseIsoTime, ReadsTheAcceptedForms) {
    const auto day = std::chrono::sys_days{2024y / 1 / 5};
    EXPECT_EQ(parse_iso_time("2024-01-05"), day);
    EXPECT_EQ(parse_iso_time("2024-01-05T12"), day + 12h);
    EXPECT_EQ(parse_iso_time("2024-01-05 12:30"), day + 12h + 30min);
    EXPECT_EQ(parse_iso_time("  2024-01-05T12:30:15Z\n"), day + 12h + 30min + 15s);
    EXPECT_EQ(parse_iso_time("2024-01-05T12:30:15.5"), day + 12h + 30min + 15s + 500ms);
    EXPECT_EQ(parse_iso_time("2024-01-05T12:30:15,25Z"), day + 12h + 30min + 15s + 250ms);
    EXPECT_EQ(parse_iso_time("2024-01-05T00:00:00.1234569Z"), day + 123456us);  // the seventh digit is dropped
    EXPECT_EQ(parse_iso_time("2024-01-05T12:00:00+02:00"), day + 10h);
    EXPECT_EQ(parse_iso_time("2024-01-05T23:00:00-02:30"), day + 25h + 30min);
    EXPECT_EQ(parse_iso_time("2024-01-01T01:00:00+02:00"), std::chrono::sys_days{2023y / 12 / 31} + 23h);
}

// ADD_FAILURE marks any text that is accepted. Each rejection must quote the exact text, including
// the empty one.
TEST(ParseIsoTime, FailsNamingTheText) {
    for (const char* text : {"", "yesterday", "2024-1-05", "2024-01-5", "2024-02-30", "2024-01-05T24:00",
                             "2024-01-05T12:60", "2024-01-05T12:00:60", "2024-01-05T12:00:00.", "2024-01-05T",
                             "2024-01-05T12:00:00Zjunk", "2024-01-05T12:00+2", "2024-01-05Z", "0000-01-01",
                             "0001-01-01T00:00:00+01:00"}) {
        try {
            parse_iso_time(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const ConversionError& error) {
            EXPECT_EQ(std::string(error.what()), "Invalid ISO 8601 time: '" + std::string(text) + "'");
        }
    }
}

// An ISO input and the expected day field, in the "YYYY MM DD.dddddd" form.
struct IsoCase {
    const char* iso;
    const char* field;
};

class IsoToObs80Date : public testing::TestWithParam<IsoCase> {};

TEST_P(IsoToObs80Date, GivesTheDateField) { EXPECT_EQ(iso_to_obs80_date(GetParam().iso), GetParam().field); }

// The day fraction is rounded to six decimals with ties to even. 0.0432 s is 0.0432 / 86400 = 5e-7
// day, which rounds to 0. Offsets are applied first: 12:00+02:00 is 10:00 UTC, or 10/24 =
// 0.416667. The year is zero-padded to four digits.
INSTANTIATE_TEST_SUITE_P(
    Times, IsoToObs80Date,
    testing::Values(IsoCase{"2024-01-05T02:57:46.598Z", "2024 01 05.123456"},
                    IsoCase{"2024-01-05", "2024 01 05.000000"},
                    IsoCase{"2024-01-05T00:00:00.0432Z", "2024 01 05.000000"},  // 0.5 millionth: tie to even
                    IsoCase{"2024-01-05T00:00:00.1296Z", "2024 01 05.000002"},  // 1.5 millionths: tie to even
                    IsoCase{"2024-01-05T00:00:00.1295999Z", "2024 01 05.000001"},
                    IsoCase{"2024-01-05T12:00:00+02:00", "2024 01 05.416667"},
                    IsoCase{"2024-01-01T01:00:00+02:00", "2023 12 31.958333"},
                    IsoCase{"0999-03-01T06:00:00Z", "0999 03 01.250000"},
                    // A day that rounds up to 1.000000 carries into the next month and year.
                    IsoCase{"2024-01-31T23:59:59.99996Z", "2024 02 01.000000"},
                    IsoCase{"2023-12-31T23:59:59.9999Z", "2024 01 01.000000"}));

// The parse failure comes through unchanged. 23:59:59.99999 falls 1e-5 s short of midnight, rounds
// to day 1.000000 and would carry into year 10000, so it is refused.
TEST(IsoToObs80DateFailures, PassesTheReadFailureAndRefusesYear10000) {
    EXPECT_THROW(iso_to_obs80_date("not a time"), ConversionError);
    EXPECT_THROW(iso_to_obs80_date("9999-12-31T23:59:59.99999Z"), ConversionError);
}

}  // namespace
}  // namespace vantiro
