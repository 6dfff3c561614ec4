// The 80-column decoder: line kinds, fields and derived ADES values, and its failures.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"
#include "reference/mpc80col_lines.hpp"

namespace ades {
namespace {

using test::line80;
using test::withColumns;

// Pairs the decoded record with whatever the decoder wrote to its report stream. That text stays
// empty when there is nothing to report.
struct Decoded {
    LineRecord record;
    std::string report;
};

// Each call gets a fresh report stream and a fresh SexagesimalCounts, so nothing carries over from
// one decode to the next. The default line number 7 is what the expected messages name.
Decoded decode(std::string_view line, long lineNumber = 7) {
    std::ostringstream report;
    SexagesimalCounts counts;
    DecodeContext context{report, counts, lineNumber};
    LineRecord record = decode80ColumnDataLine(line, context);
    return {std::move(record), report.str()};
}

// Returns either the AdesError message or the fixed text "no failure", so each case can compare
// both outcomes with a single EXPECT_EQ.
std::string failure(std::string_view line, long lineNumber = 7) {
    try {
        decode(line, lineNumber);
    } catch (const AdesError& error) {
        return error.what();
    }
    return "no failure";
}

// A missing field reads as "<absent>", so a test can assert absence like any other value.
std::string field(const LineRecord& record, std::string_view name) {
    const auto found = record.find(name);
    return found == record.end() ? "<absent>" : recordValueText(found->second);
}

// Builds the full message the decoder is expected to throw: the reason in parentheses, then "in
// line", a line break and the offending line.
std::string reason(std::string_view why, std::string_view line) {
    return "Invalid MPC80COL line (" + std::string(why) + ") in line \n" + std::string(line);
}

TEST(Decode80ColumnDataLine, HeaderLinesKeepTheirValueUnchanged) {
    const struct {
        std::string line, keyword, value;
    } cases[] = {
        {"COD 568", "COD", "568"},
        {"COD  568", "COD", " 568"},
        {"OBS A. Smith, B. Jones ", "OBS", "A. Smith, B. Jones "},
        {"COM ", "COM", ""},
        {"AC2 x@example.org", "AC2", "x@example.org"},
    };
    // The value is whatever follows the fourth column, spaces kept: "COD  568" gives " 568" and
    // "COM " gives an empty value. Each header record has exactly three fields, with code "0", and
    // an empty line gives an empty record.
    for (const auto& [line, keyword, value] : cases) {
        const LineRecord record = decode(line).record;
        EXPECT_EQ(record.size(), 3u) << line;
        EXPECT_EQ(field(record, "headerKeyword"), keyword);
        EXPECT_EQ(field(record, "headerValue"), value);
        EXPECT_EQ(field(record, "code"), "0");
    }
    EXPECT_TRUE(decode("").record.empty());
}

TEST(Decode80ColumnDataLine, RejectsLinesOfTheWrongLengthOrLayout) {
    // "COD " plus 77 characters makes 81, one more than any line may have.
    const std::string longHeader = "COD " + std::string(77, 'x');
    const std::string extendedProvisional = withColumns(test::opticalLine, 1, "     _");
    const std::string roverElsewhere = withColumns(test::roverSecondLine, 78, "248");
    const std::string wrongCode = withColumns(test::opticalLine, 15, "Q");
    const struct {
        std::string line, reason;
    } cases[] = {
        {"COD568", "6 columns -- only header may be shorter than 80) "},
        {longHeader, "81 columns ) "},
        {test::opticalLine + " ", "81 columns ) "},
        {test::opticalLine.substr(0, 79), "79 columns -- only header may be shorter than 80) "},
        {extendedProvisional, "no match for line"},
        {roverElsewhere, "no match for line"},
        {wrongCode, "no match for line"},
    };
    // Only header lines may be shorter than 80 columns, and no line may be longer. A line of the
    // right length whose layout fits no line kind gives "no match for line".
    for (const auto& [line, why] : cases) {
        EXPECT_EQ(failure(line), reason(why, line));
    }
    // Columns count characters, not bytes.
    const std::string nonAscii = withColumns(test::opticalLine, 14, "\xc3\xa9");
    EXPECT_EQ(failure(nonAscii), reason("invalid note \xc3\xa9 in line 7", nonAscii));
}

TEST(Decode80ColumnDataLine, DecodesAnOpticalLine) {
    const Decoded decoded = decode(test::opticalLine);
    const LineRecord& r = decoded.record;
    // Raw fields keep their column padding, while derived values are computed. Worked values:
    // obsTime is 0.36445 day × 86400 = 31488.48 s, which is 08:44:48.480. ra is (4 + 16/60 +
    // 45.66/3600) × 15 = 64.19025. dec is −(2 + 6/60 + 29.9/3600) = −2.10831. precRA 0.01 and
    // precDec 0.1 follow the decimals written in the seconds.
    const std::pair<std::string, std::string> expected[] = {
        {"subFmt", "M92"},       {"totalid", "     K15T05B"}, {"disc", " "},
        {"notes", " "},          {"code", "C"},               {"date", "2015 10 19.36445 "},
        {"obsTime", "2015-10-19T08:44:48.480Z"},              {"precTime", "10"},
        {"raSexagesimal", "04 16 45.66 "},                    {"ra", "64.19025"},
        {"precRA", "0.01"},      {"decSexagesimal", "-02 06 29.9 "},
        {"dec", "-2.10831"},     {"precDec", "0.1"},          {"bl1", "         "},
        {"mag", "18.7 "},        {"band", "R"},               {"packedref", "qEU023"},
        {"astCat", "q"},         {"stn", "H45"},              {"provID", "2015 TB5"},
        {"permID", "<absent>"},  {"trkSub", "<absent>"},
    };
    for (const auto& [name, value] : expected) {
        EXPECT_EQ(field(r, name), value) << name;
    }
    // A clean line leaves the report empty.
    EXPECT_EQ(decoded.report, "");
}

TEST(Decode80ColumnDataLine, RadarLinesPlaceTheirImpliedDecimalPoints) {
    const Decoded first = decode(test::radarFirstLine);
    EXPECT_EQ(field(first.record, "delay"), " 1508.8536000   ");
    EXPECT_EQ(field(first.record, "shift"), "-1234.567");
    EXPECT_EQ(field(first.record, "frq"), "  430.0");
    EXPECT_EQ(field(first.record, "trx"), "251");
    EXPECT_EQ(field(first.record, "packedref"), " JPLRS");
    EXPECT_EQ(field(first.record, "obsTime"), "1975-01-22T04:30:00Z");
    EXPECT_EQ(field(first.record, "permID"), "433");

    // Implied decimal points. "238000" for frq gives "23800.0", with the point before the last
    // digit. A shift of "1234567" gives "123.4567", with four places after it. Blank fields give
    // empty values rather than failures.
    const struct {
        int column;
        std::string text, name, value;
    } cases[] = {
        {63, "      ", "frq", ""},
        {63, "238000", "frq", "23800.0"},
        {48, "-00000001234567", "shift", "-0000000123.4567"},
        {48, "        1234567", "shift", "123.4567"},
        {48, "               ", "shift", ""},
        {33, "               ", "delay", ""},
    };
    for (const auto& [column, text, name, value] : cases) {
        EXPECT_EQ(field(decode(withColumns(test::radarFirstLine, column, text)).record, name), value) << text;
    }

    // The second radar line keeps its uncertainties and the frq continuation exactly as written.
    const LineRecord second = decode(test::radarSecondLine).record;
    EXPECT_EQ(field(second, "sc"), "C");
    EXPECT_EQ(field(second, "delay uncertainty"), "        15.000 ");
    EXPECT_EQ(field(second, "shift uncertainty"), "           .2000");
    EXPECT_EQ(field(second, "frq continuation"), "      ");
    EXPECT_EQ(field(second, "stn"), "251");
}

TEST(Decode80ColumnDataLine, RadarTimesAreWholeSecondsAndOthersKeepMilliseconds) {
    // 0.12345 day × 86400 = 10666.08 s, which is 02:57:46.08. Both radar lines drop the .08, while
    // the optical and satellite lines keep it as .080.
    const std::string date = "2015 01 01.12345 ";
    EXPECT_EQ(field(decode(withColumns(test::radarFirstLine, 16, date)).record, "obsTime"), "2015-01-01T02:57:46Z");
    EXPECT_EQ(field(decode(withColumns(test::radarSecondLine, 16, date)).record, "obsTime"), "2015-01-01T02:57:46Z");
    EXPECT_EQ(field(decode(withColumns(test::opticalLine, 16, date)).record, "obsTime"), "2015-01-01T02:57:46.080Z");
    EXPECT_EQ(field(decode(withColumns(test::satelliteSecondLine, 16, date)).record, "obsTime"),
              "2015-01-01T02:57:46.080Z");
}

TEST(Decode80ColumnDataLine, SatellitePositionsMustHaveTheirDecimalPointInPlace) {
    // The position fields keep their sign and digits as written.
    const LineRecord kilometres = decode(test::satelliteSecondLine).record;
    EXPECT_EQ(field(kilometres, "sys"), "ICRF_KM");
    EXPECT_EQ(field(kilometres, "ctr"), "399");
    EXPECT_EQ(field(kilometres, "parallax_type"), "1");
    EXPECT_EQ(field(kilometres, "pos1"), "+6328.2817");
    EXPECT_EQ(field(kilometres, "pos2"), "-2371.9854");
    EXPECT_EQ(field(kilometres, "pos3"), "-1216.2699");

    // A 2 in column 33 switches the positions to AU, with eight decimals in place of the kilometre
    // layout's four.
    const std::string au = withColumns(test::satelliteSecondLine, 33, "2 +1.23456789 -0.00012345 +0.50000000");
    EXPECT_EQ(field(decode(au).record, "sys"), "ICRF_AU");
    EXPECT_EQ(field(decode(au).record, "pos2"), "-0.00012345");
    // An integer part too long for its place moves the point right and is accepted.
    EXPECT_EQ(field(decode(withColumns(test::satelliteSecondLine, 47, "+405464.070")).record, "pos2"), "+405464.070");

    // Each text puts the point somewhere other than its place in the kilometre layout, and each
    // must fail.
    for (const std::string text : {"+1234.5678 ", "+ 123.45678", "+  1234.567"}) {
        const std::string line = withColumns(test::satelliteSecondLine, 35, text);
        EXPECT_EQ(failure(line), reason("Improper decimal point location", line)) << text;
    }
    // Changing only the flag to AU, while the digits keep their kilometre layout, leaves every
    // point out of place.
    const std::string kmInAuPlaces = withColumns(test::satelliteSecondLine, 33, "2");
    EXPECT_EQ(failure(kmInAuPlaces), reason("Improper decimal point location", kmInAuPlaces));
}

TEST(Decode80ColumnDataLine, RovingPositionsStayAsWritten) {
    // Roving positions are neither converted nor trimmed: longitude, latitude and height keep
    // their padding.
    const LineRecord record = decode(test::roverSecondLine).record;
    EXPECT_EQ(field(record, "sys"), "WGS84");
    EXPECT_EQ(field(record, "ctr"), "399");
    EXPECT_EQ(field(record, "pos1"), "139.6119  ");
    EXPECT_EQ(field(record, "pos2"), "+35.7803  ");
    EXPECT_EQ(field(record, "pos3"), "   70");
    EXPECT_EQ(field(record, "stn"), "247");
    // The archive files roving pairs under 270 as well.
    const LineRecord at270 = decode(withColumns(test::roverSecondLine, 78, "270")).record;
    EXPECT_EQ(field(at270, "stn"), "270");
    EXPECT_EQ(field(at270, "sys"), "WGS84");
}

TEST(Decode80ColumnDataLine, ChecksNotesAndProgramCodesByStation) {
    // Notes are checked against the station: "!" is refused at 691 but accepted at 568. The second
    // argument shows the caller's line number reaching the message.
    const std::string bangAt691 = withColumns(withColumns(test::opticalLine, 14, "!"), 78, "691");
    EXPECT_EQ(failure(bangAt691, 12), reason("invalid note ! in line 12", bangAt691));
    EXPECT_EQ(field(decode(withColumns(bangAt691, 78, "568")).record, "notes"), "!");
    // At 568 a non-ASCII character in column 14 is reported as a program code rather than as a
    // note.
    const std::string accentAt568 = withColumns(withColumns(test::opticalLine, 78, "568"), 14, "\xc3\xa9");
    EXPECT_EQ(failure(accentAt568), reason("invalid program code \xc3\xa9 in line 7", accentAt568));
    // W37 writes program codes such as "0", which is no note.
    const std::string zeroAtW37 = withColumns(withColumns(test::opticalLine, 14, "0"), 78, "W37");
    EXPECT_EQ(field(decode(zeroAtW37).record, "notes"), "0");
}

TEST(Decode80ColumnDataLine, PassesOnTheFailuresOfTheFieldConversions) {
    // "a" in column 20 passes the layout and fails in the date check.
    EXPECT_NE(failure(withColumns(test::opticalLine, 20, "a")).find("Invalid Sexagesimal string"), std::string::npos);
    EXPECT_NE(failure(withColumns(test::opticalLine, 33, "04 16 65.66")).find("Invalid Sexagesimal string"),
              std::string::npos);
    EXPECT_NE(failure(withColumns(test::opticalLine, 1, "     AB  CD ")).find("Can't unpack"), std::string::npos);
}

TEST(Decode80ColumnDataLine, ReportsIdentifiersThatDoNotPackBack) {
    // A number with a tracklet: packing keeps only the number.
    const Decoded decoded = decode(withColumns(test::opticalLine, 1, "00433ABC    "));
    EXPECT_EQ(field(decoded.record, "permID"), "433");
    EXPECT_EQ(field(decoded.record, "trkSub"), "ABC");
    // The report shows the repacked identifier beside the original, each padded to its columns,
    // and decoding still succeeds.
    EXPECT_EQ(decoded.report, "ID does not round-trip; 00433        vs. 00433ABC    \n");
}

TEST(Mpc80ColValueError, NamesTheColumnsAndTheAllowedValues) {
    // valueError returns quietly when the text is among the allowed values, or is all blank where
    // no list is given.
    static constexpr std::array<std::string_view, 2> flags{"S", "C"};
    EXPECT_NO_THROW(mpc80col::valueError("C", "line", 33, 33, flags));
    EXPECT_NO_THROW(mpc80col::valueError("  ", "line", 70, 71));
    const auto message = [](auto call) {
        try {
            call();
        } catch (const AdesError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    // One column is named as "column N" and a span as "columns N-M". The allowed values are listed
    // in tuple form, and without a list the rule reads "must be blank".
    EXPECT_EQ(message([] { mpc80col::valueError("X", "L", 33, 33, flags); }),
              reason("column 33 must be \"('S', 'C')\" not \"X\"", "L"));
    EXPECT_EQ(message([] { mpc80col::valueError("X", "L", 33, 34, flags); }),
              reason("columns 33-34 must be \"('S', 'C')\" not \"X\"", "L"));
    EXPECT_EQ(message([] { mpc80col::valueError("", "L", 70, 70); }), reason("column 70 must be blank not \"\"", "L"));
    EXPECT_EQ(message([] { mpc80col::valueError(" x", "L", 70, 71); }),
              reason("columns 70-71 must be blank not \" x\"", "L"));
}

TEST(PrettyPrintDict, ListsTheFieldsInOrderOfName) {
    // Both printers order the fields by name rather than by insertion, and a whole double such as
    // 10.0 prints as 10.
    const LineRecord record{{"stn", std::string("568")}, {"precTime", 10.0}, {"precRA", 0.001}};
    std::ostringstream out;
    prettyPrintDict("Found code C at line 3", record, out);
    EXPECT_EQ(out.str(), "Found code C at line 3 :\n   precRA 0.001\n   precTime 10\n   stn 568\n");
    EXPECT_EQ(recordText(record), "{'precRA': 0.001, 'precTime': 10, 'stn': '568'}");
}

TEST(CodeTable, SortsCodesIntoClasses) {
    const struct {
        std::string_view code;
        std::optional<CodeClass> codeClass;
    } cases[] = {
        {"C", CodeClass::Optical}, {" ", CodeClass::Optical},    {"s", CodeClass::Optical},
        {"E", CodeClass::Offset},  {"O", CodeClass::Occultation}, {"V", CodeClass::Rover},
        {"R", CodeClass::Radar},   {"S", CodeClass::Satellite},  {"0", CodeClass::Header},
        {"r", std::nullopt},       {"v", std::nullopt},          {"CC", std::nullopt},
        {"\xc3\xa9", std::nullopt},
    };
    for (const auto& [code, codeClass] : cases) {
        EXPECT_EQ(codeTable.find(code), codeClass) << code;
    }
}

}  // namespace
}  // namespace ades
