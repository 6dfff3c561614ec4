// Decoding 80-column lines into typed values: each line kind with its fields and precisions,
// the codes of optical lines, and the faults that make a line undecodable.

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "obs80/codes.hpp"
#include "obs80/line_decoder.hpp"
#include "obs80/line_error.hpp"
#include "obs80/optical_codes.hpp"

namespace vantiro::obs80 {
namespace {

// An 80-column line of blanks with `fields` written in from their first columns.
std::string line80(std::initializer_list<std::pair<std::size_t, std::string_view>> fields) {
    // Columns are 1-based. replace overwrites the blanks, but it would lengthen the line if a
    // field ran past column 80.
    std::string line(80, ' ');
    for (const auto& [column, text] : fields) line.replace(column - 1, text.size(), text);
    return line;
}

// A complete optical line: a packed provisional ID at column 6, code C at 15, and the date and
// angles from 16. The magnitude starts at 66, the band is at 71, the packed reference fills 72 to
// 77, and the station sits at 78.
const std::string optical =
    line80({{6, "K15T05B"}, {15, "C"}, {16, "2015 10 19.36445 04 16 45.66 -02 06 29.9"}, {66, "18.7 RqEU023"}, {78, "H45"}});

// Returns the LineError text, or "no failure". The default line number 7 lets the test check
// messages that cite the line.
std::string failure(std::string_view line, long number = 7) {
    try {
        decode_line(line, {.line_number = number});
    } catch (const LineError& error) {
        return error.what();
    }
    return "no failure";
}

TEST(DecodeLine, OpticalLineGivesItsValuesWithTheirPrecisions) {
    const DecodedLine line = decode_line(optical, {});
    EXPECT_FALSE(line.header);
    EXPECT_EQ(line.kind, LineKind::Optical);
    EXPECT_EQ(line.designation.prov_id, "2015 TB5");
    EXPECT_FALSE(line.designation.perm_id);
    // The day fraction .36445 is 8.7468 hours, which gives 08:44:48.480. Five fraction digits give
    // prec_time 10.
    EXPECT_EQ(line.time.timestamp(), "2015-10-19T08:44:48.480Z");
    EXPECT_EQ(line.time.prec_time, 10);
    EXPECT_EQ(line.time.date.day, 19u);
    // 04h 16m 45.66s times 15 gives 64.19025 degrees. Two decimals of seconds give prec 0.01.
    EXPECT_EQ(line.ra.degrees, "64.19025");
    EXPECT_EQ(line.ra.value.prec, 0.01);
    // -02 06 29.9 is 2.108305 degrees, printed as -2.10831. The sign is kept separately in
    // negative, and first holds the unsigned whole degrees.
    EXPECT_EQ(line.dec.degrees, "-2.10831");
    EXPECT_TRUE(line.dec.negative);
    EXPECT_EQ(line.dec.value.first, 2);
    EXPECT_EQ(line.dec.value.prec, 0.1);
    // Fields are raw column slices, so mag keeps its trailing blank.
    EXPECT_EQ(line.mag, "18.7 ");
    EXPECT_EQ(line.band, "R");
    EXPECT_EQ(line.packedref, "qEU023");
    EXPECT_EQ(line.stn, "H45");
}

TEST(DecodeLine, HeaderLineGivesItsKeywordAndValueOnly) {
    // A line shorter than 80 columns is accepted only as a header. The value keeps the blanks
    // after the keyword.
    const DecodedLine line = decode_line("COD  568", {});
    ASSERT_TRUE(line.header);
    EXPECT_EQ(line.header->keyword, "COD");
    EXPECT_EQ(line.header->value, " 568");
    EXPECT_TRUE(line.totalid.empty());
}

TEST(DecodeLine, RadarPairPlacesItsImpliedDecimalPointsAndKeepsWholeSeconds) {
    // The decoded fields are views of the line, which must outlive them.
    const std::string first_line = line80({{1, "00433"}, {15, "R"}, {16, "1975 01 22.187500"}, {34, "15088536000"},
                                           {48, "-      1234567"}, {63, "238000"}, {69, "251 JPLRS251"}});
    const DecodedLine first = decode_line(first_line, {});
    EXPECT_EQ(first.kind, LineKind::RadarFirst);
    // The delay, Doppler and frequency columns carry no decimal point, so the decoder inserts it.
    // 15088536000 becomes 1508.8536000 in a padded field, -1234567 becomes -1234.567, and 238000
    // becomes 23800.0.
    EXPECT_EQ(first.delay, " 1508.8536000   ");
    EXPECT_EQ(first.shift, "-1234.567");
    EXPECT_EQ(first.frq, "23800.0");
    EXPECT_EQ(first.trx, "251");
    // A day fraction of .1875 is exactly 4.5 hours. The radar time gets prec_time 1.
    EXPECT_EQ(first.time.timestamp(), "1975-01-22T04:30:00Z");
    EXPECT_EQ(first.time.prec_time, 1);
    EXPECT_EQ(first.designation.perm_id, "433");

    const std::string second_line =
        line80({{1, "00433"}, {15, "r"}, {16, "1975 01 22.187500"}, {33, "C        15000"}, {58, " 2000"}, {69, "251 JPLRS251"}});
    const DecodedLine second = decode_line(second_line, {});
    EXPECT_EQ(second.kind, LineKind::RadarSecond);
    EXPECT_EQ(second.sc, "C");
    // The second radar line holds the RMS values, also with implied decimal points, and takes its
    // station from column 69.
    EXPECT_EQ(second.rms_delay, "        15.000 ");
    EXPECT_EQ(second.rms_doppler, "           .2000");
    EXPECT_EQ(second.stn, "251");
}

TEST(DecodeLine, ObserverPositionsOfSatellitesAndRovers) {
    const std::string satellite_line = line80({{6, "K20N01B"}, {15, "s"}, {16, "2020 07 04.50000"},
                                               {33, "2 +1.23456789 -0.00012345 +0.50000000"}, {73, "~5XgPC51"}});
    const DecodedLine satellite = decode_line(satellite_line, {});
    EXPECT_EQ(satellite.kind, LineKind::SatelliteSecond);
    // On this satellite line, parallax type 2 selects the ICRF_AU frame. On the rover line below,
    // type 1 selects WGS84.
    EXPECT_EQ(satellite.sys, "ICRF_AU");
    EXPECT_EQ(satellite.parallax_type, "2");
    EXPECT_EQ(satellite.pos1, "+1.23456789");
    EXPECT_EQ(satellite.pos2, "-0.00012345");

    const std::string rover_line = line80({{1, "00433"}, {15, "v"}, {16, "2005 05 06.45678"},
                                           {33, "1 139.6119   +35.7803      70"}, {72, "L~5Zz7247"}});
    const DecodedLine rover = decode_line(rover_line, {});
    EXPECT_EQ(rover.kind, LineKind::RoverSecond);
    EXPECT_EQ(rover.sys, "WGS84");
    // Rover positions stay as fixed-width slices, padding included.
    EXPECT_EQ(rover.pos1, "139.6119  ");
    EXPECT_EQ(rover.pos3, "   70");
}

TEST(DecodeLine, FaultsNameTheReasonAndTheLine) {
    const std::string at_691 = line80({{6, "K15T05B"}, {14, "!"}, {15, "C"}, {16, "2015 10 19.36445 04 16 45.66 -02 06 29.9"},
                                       {78, "691"}});
    // With parallax type 1, these satellite positions do not have their decimal point where the
    // decoder expects it.
    const std::string kilometres_misplaced = line80({{6, "K20N01B"}, {15, "s"}, {16, "2020 07 04.50000"},
                                                     {33, "1 +1234.5678  - 2371.9854 - 1216.2699"}});
    // An 81-column line is refused outright, a shorter line passes only as a header, and an
    // unknown code in column 15 matches no line kind. An impossible day, 30 February, is reported
    // with the date field text instead of the wrapped line message.
    const struct {
        std::string line, message;
    } cases[] = {
        {optical + "X", "Invalid MPC80COL line (81 columns ) ) in line \n" + optical + "X"},
        {"COD568", "Invalid MPC80COL line (6 columns -- only header may be shorter than 80) ) in line \nCOD568"},
        {line80({{15, "Q"}}), "Invalid MPC80COL line (no match for line) in line \n" + line80({{15, "Q"}})},
        {at_691, "Invalid MPC80COL line (invalid note ! in line 7) in line \n" + at_691},
        {kilometres_misplaced, "Invalid MPC80COL line (Improper decimal point location) in line \n" + kilometres_misplaced},
        {line80({{6, "K15T05B"}, {15, "C"}, {16, "2015 02 30.36445 04 16 45.66 -02 06 29.9"}}),
         "day is out of range for month in '2015 02 30.36445 '"},
    };
    for (const auto& [line, message] : cases) EXPECT_EQ(failure(line), message) << line;
}

// Records each layout callback in order, so the test can compare them with what the decoder saw.
struct Tally final : LayoutTally {
    void angle(SexagesimalLayout layout) override { angles.push_back(layout); }
    void date(double prec_time) override { dates.push_back(prec_time); }
    std::vector<SexagesimalLayout> angles;
    std::vector<double> dates;
};

TEST(DecodeLine, TallyHearsTheLayoutOfEveryDateAndAngle) {
    Tally tally;
    decode_line(line80({{6, "K15T05B"}, {15, "C"}, {16, "2015 10 19.36445"}, {33, "04 16.5"}, {45, "-02 06"}}),
                {.tally = &tally});
    // The RA 04 16.5 is in tenths of minutes and the Dec -02 06 is in whole minutes. The date's
    // five fraction digits report 10, as in the first test.
    EXPECT_EQ(tally.angles, (std::vector{SexagesimalLayout::MinutesTenths, SexagesimalLayout::IntegerMinutes}));
    EXPECT_EQ(tally.dates, std::vector{10.0});
}

TEST(OpticalCodes, GiveTheAdesValuesOfTheColumnCodes) {
    const struct {
        std::string_view code, notes, mag, band, packedref, stn;
        std::string_view mode, deprecated, sub_frm, ast_cat, band_out, prog, ref;
    } cases[] = {
        {"C", " ", "18.7 ", "R", "qEU023", "H45", "CCD", "", "", "UCAC4", "R", "", "EU023"},
        {"X", " ", "18.7 ", " ", "V00123", "H45", "CCD", "X", "", "Gaia2", "UNK", "", "MPC  123"},
        {"A", " ", "     ", "R", "!a0001", "H45", "PHo", "", "B1950.0", "UNK", "-", "", "MPS  1"},
        {"S", "A", "19.5 ", "V", "L     ", "568", "CCD", "", "", "2MASS", "V", "0g", "     "},
        {"e", "K", "19.5 ", "V", "      ", "691", "ENC", "", "", "UNK", "V", "", "     "},
    };
    for (const auto& c : cases) {
        // No trace stream is passed here; the next test shows what a stream receives.
        const OpticalCodes codes = optical_codes(CodeColumns{c.code, c.notes, c.mag, c.band, c.packedref, c.stn}, nullptr);
        EXPECT_EQ(codes.mode, c.mode) << c.code;
        EXPECT_EQ(codes.deprecated, c.deprecated) << c.code;
        EXPECT_EQ(codes.sub_frm, c.sub_frm) << c.code;
        EXPECT_EQ(codes.ast_cat, c.ast_cat) << c.code;
        EXPECT_EQ(codes.band.value_or("-"), c.band_out) << c.code;
        EXPECT_EQ(codes.prog, c.prog) << c.code;
        // note_is_prog holds exactly when a program code was produced.
        EXPECT_EQ(codes.note_is_prog, !c.prog.empty()) << c.code;
        EXPECT_EQ(codes.ref, c.ref) << c.code;
    }
}

TEST(OpticalCodes, TraceAHashReferenceAndRefuseAMalformedOne) {
    std::ostringstream trace;
    const OpticalCodes codes = optical_codes(CodeColumns{"C", " ", "", "", " #0001", "H45"}, &trace);
    // A # reference is rewritten into a ~ form, traced as such, and read as MPC  110001.
    EXPECT_EQ(codes.ref, "MPC  110001");
    EXPECT_EQ(trace.str(), "packedref =  ~0001\n");
    // A letter among the reference digits is malformed, and code R with a blank reference throws
    // as well.
    EXPECT_THROW(optical_codes(CodeColumns{"C", " ", "", "", " 12a45", "H45"}, nullptr), LineError);
    EXPECT_THROW(optical_codes(CodeColumns{"R", " ", "", "", "      ", "H45"}, nullptr), LineError);
}

// Column 14 holds a program code at the listed stations alone: every one is found, and a code
// that is no station (a lower-case letter, a wrong length) is none.
TEST(ProgramCodeSites, AreTheListedStationsOnly) {
    for (const std::string_view station : program_code_sites) EXPECT_TRUE(is_program_code_site(station)) << station;
    for (const std::string_view other : {"", "C4", "C499", "c49", "C48", "248", "Z85", "~49", "C4x"}) {
        EXPECT_FALSE(is_program_code_site(other)) << other;
    }
}

}  // namespace
}  // namespace vantiro::obs80
