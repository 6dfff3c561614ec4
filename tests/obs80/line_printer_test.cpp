// The 80-column line printer: the columns of optical, observer and radar lines from typed values,
// the failures it names, and which identifier fields read back.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

#include "obs80/designation.hpp"
#include "obs80/line_printer.hpp"
#include "obs80/print_error.hpp"
#include "obs80/print_fields.hpp"
#include "obs80/print_sexagesimal.hpp"

namespace vantiro::obs80 {
namespace {

// An 80-column line of blanks with `fields` written in at their first columns (numbered from 1).
std::string line80(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(80, ' ');
    for (const auto& [column, text] : fields) line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    return line;
}

// The base observation that each test varies. 02:57:46.080 is the day fraction .123450, RA
// 188.736621 degrees is 12 34 56.789, and Dec -0.5 is -00 30 00.
OpticalValues asteroid() {
    return {.perm_id = "433", .mode = "CCD", .obs_time = "2014-09-23T02:57:46.080Z", .stn = "568",
            .ra = "188.736621", .dec = "-0.5", .ast_cat = "UCAC4"};
}

std::string printed(const OpticalValues& values, const Precisions& defaults = {}) {
    // The prefix shows that printing appends rather than overwrites; substr(7) drops the
    // 7-character prefix again.
    std::string out = "before\n";
    std::ostringstream warnings;
    const std::size_t lines = print_optical_lines(out, values, defaults, warnings);
    // A non-empty pos1 means a moving observer, which adds a second line.
    EXPECT_EQ(lines, values.pos1.empty() ? 1u : 2u);
    return out.substr(7);
}

TEST(LinePrinter, WritesEveryColumnOfAnOpticalLine) {
    // With no precisions given, the time prints six fraction digits, RA to 0.001 s and Dec to 0.01
    // arcsec. The q in column 72 packs the UCAC4 catalogue.
    EXPECT_EQ(printed(asteroid()),
              line80({{1, "00433"}, {15, "C2014 09 23.12345012 34 56.789-00 30 00.00"}, {72, "q"}, {78, "568"}}) + "\n");

    OpticalValues values = asteroid();
    values.prov_id = "2015 TB5";
    values.disc = "*";
    values.prog = "0g";
    values.mag = "21.123";
    values.band = "Vj";
    values.ref = "MPS 1";
    values.prec_time = "1000";
    values.prec_ra = "1";
    values.prec_dec = "60";
    // prec_time 1000 cuts the date to three digits. prec_ra 1 and prec_dec 60 print whole seconds
    // (56.789 rounds to 57) and whole minutes, blank-padded to width. The mag is cut to five
    // columns, Vj is written as V, MPS 1 packs to a0001, and prog 0g lands in column 14 as A.
    EXPECT_EQ(printed(values),
              line80({{1, "00433K15T05B*AC2014 09 23.123   12 34 57    -00 30"}, {66, "21.12Vqa0001568"}}) + "\n");
}

// The asteroid seen from a station that moves, in the frame `sys`.
OpticalValues seen_from(std::string_view stn, std::string_view sys, std::array<std::string_view, 3> position) {
    OpticalValues values = asteroid();
    values.stn = stn;
    values.sys = sys;
    values.pos1 = position[0];
    values.pos2 = position[1];
    values.pos3 = position[2];
    return values;
}

TEST(LinePrinter, WritesTheSecondLineOfAnObserverThatMoves) {
    const OpticalValues satellite = seen_from("C51", "ICRF_KM", {"6328.2817", "-2371.9854", "-1216.2699"});
    // The default precisions {1, 0.01, 0.1} apply to time, RA and Dec, because the values give
    // none. The first line takes code S, and the ICRF_KM positions go on an s line with parallax
    // type 1 and signs set apart from padded digits.
    EXPECT_EQ(printed(satellite, {1, 0.01, 0.1}),
              line80({{1, "00433"}, {15, "S2014 09 23.12345012 34 56.79 -00 30 00.0"}, {72, "q"}, {78, "C51"}}) + "\n" +
                  line80({{1, "00433"}, {15, "s2014 09 23.123450"}, {33, "1 + 6328.2817 - 2371.9854 - 1216.2699"},
                          {78, "C51"}}) +
                  "\n");

    // substr(81) skips the first line and its newline. The WGS84 second line, unlike the ICRF_KM
    // one, carries q in column 72.
    EXPECT_EQ(printed(seen_from("247", "WGS84", {"139.6119", "+35.7803", "70"})).substr(81),
              line80({{1, "00433"}, {15, "v2014 09 23.123450"}, {33, "1 139.6119   +35.7803      70"}, {72, "q"},
                      {78, "247"}}) +
                  "\n");
}

TEST(LinePrinter, WritesBothLinesOfARadarObservation) {
    const RadarValues values{.perm_id = "433", .obs_time = "1975-01-22T04:30:00Z", .delay = "1508.8536",
                             .rms_delay = "15.0", .doppler = "-1234.567", .rms_doppler = ".2000", .frq = "430.0",
                             .trx = "251", .rcv = "253", .ref = "JPLRS"};
    std::string out;
    std::ostringstream warnings;
    EXPECT_EQ(print_radar_lines(out, values, warnings), 2u);
    // Radar values print without decimal points: 1508.8536 as 15088536, -1234.567 as a detached
    // minus before 1234567, and 430.0 as 4300. trx and rcv stand in columns 69 and 78, around the
    // reference.
    EXPECT_EQ(out, line80({{1, "00433"}, {15, "R1975 01 22.187500 15088536      -      1234567   4300"},
                           {69, "251 JPLRS253"}}) +
                       "\n" +
                       line80({{1, "00433"}, {15, "r1975 01 22.187500S        150"}, {59, "2000"},
                               {69, "251 JPLRS253"}}) +
                       "\n");
}

TEST(LinePrinter, NamesWhatItCannotPrintAndLeavesTheOutputAsItWas) {
    const struct {
        void (*change)(OpticalValues&);
        const char* message;
    } cases[] = {
        {[](OpticalValues& v) { v.obs_time = {}; }, "the optical element has no obsTime for MPC 80-Col"},
        {[](OpticalValues& v) { v.obs_time = "2014-09-23 02:57:46"; },
         "time data '2014-09-23 02:57:46' does not match format 'YYYY-MM-DDTHH:MM:SS[.ffffff]Z'"},
        {[](OpticalValues& v) { v.pos1 = "1"; v.sys = "GEOCENTRIC"; }, "Illegal sys GEOCENTRIC for MPC 80-Col"},
        {[](OpticalValues& v) { v.mode = "XYZ"; }, "Unknown name 'XYZ'"},
        {[](OpticalValues& v) { v.prec_ra = "fine"; }, "could not convert precRA 'fine' to a number"},
        {[](OpticalValues& v) { v.prec_ra = "2"; }, "Unsupported precision 2 for a sexagesimal value"},
        {[](OpticalValues& v) { v.ra = "1e7"; }, "Invalid angle '1e7'"},
        {[](OpticalValues& v) { v.mag = "1..2"; }, "Illegal string 1..2 for decimal value"},
        {[](OpticalValues& v) { v.ref = "MPC x"; }, "Illegal reference number in 'MPC x'"},
        {[](OpticalValues& v) { v.prog = "!"; }, "Illegal packed prog ID '!' in xml"},
        {[](OpticalValues& v) { v.stn = "244"; v.ra = {}; v.dec_star = "90"; v.ra_star = "0"; v.delta_ra = "1";
                                v.delta_dec = "0"; },
         "an offset in right ascension cannot be combined at the pole"},
    };
    // Each case changes one field of the base asteroid. Printing must throw PrintError with the
    // expected text and leave out exactly as it was.
    for (const auto& c : cases) {
        OpticalValues values = asteroid();
        c.change(values);
        std::string out = "kept\n";
        std::ostringstream warnings;
        try {
            print_optical_lines(out, values, {}, warnings);
            ADD_FAILURE() << c.message;
        } catch (const PrintError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(out, "kept\n") << c.message;
    }
    // A designation that cannot be packed throws DesignationError instead, and still nothing is
    // written.
    OpticalValues unpackable = asteroid();
    unpackable.perm_id = "Jupiter 1000";
    std::string out;
    std::ostringstream warnings;
    EXPECT_THROW(print_optical_lines(out, unpackable, {}, warnings), DesignationError);
    EXPECT_EQ(out, "");
}

TEST(LinePrinter, TellsWhichIdentifierFieldsReadBack) {
    EXPECT_TRUE(identifier_field_reads_back("00433K15T05B", true));
    // The same satellite field reads back when the flag is false but not when it is true.
    EXPECT_TRUE(identifier_field_reads_back(art_sat_field("SAT1"), false));
    EXPECT_FALSE(identifier_field_reads_back(art_sat_field("SAT1"), true));  // a pair needs a designation
    EXPECT_FALSE(identifier_field_reads_back(art_sat_field("1998-067A"), false));  // "-" has no place there
    EXPECT_FALSE(identifier_field_reads_back(art_sat_field("ABCDEFGHIJKLM"), false));  // thirteen characters
}

TEST(LinePrinter, CarriesRoundedSecondsIntoMinutesAndWholeUnits) {
    std::string out;
    // 359.99999999 degrees rounds up to 24h and wraps to 00 00 00.000. -29.9999999 carries to -30
    // 00 00.00. Negative zero keeps its minus sign. 23:59:59.99 at precision 1 rounds into 1
    // January of the next year.
    append_ra_field(out, 359.99999999, 0.001);
    append_dec_field(out, -29.9999999, 0.01);
    append_dec_field(out, -0.0, 0.1);
    append_date_field(out, "2014-12-31T23:59:59.99Z", 1);
    EXPECT_EQ(out, "00 00 00.000-30 00 00.00-00 00 00.0 2015 01 01.000000");
}

}  // namespace
}  // namespace vantiro::obs80
