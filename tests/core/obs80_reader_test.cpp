/*
 * Tests the OBS80 reader at two levels. _parse_obs80_optical turns one 80-column optical line into
 * an Observation's fields. parse_obs80 reads a whole text of three-letter header lines and
 * observation lines into an AstrometryDocument with header, observations and warnings. The
 * parameterised warning cases put the line under test before a good one to show that reading
 * carries on after it. Columns are counted in characters, so multi-byte UTF-8 text shifts no later
 * field.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_reader.hpp"

namespace vantiro {
namespace {

// One optical line and the field values expected from it; an empty string means the field is
// expected empty.
struct LineCase {
    const char* name;
    const char* line;
    const char* perm_id;
    const char* prov_id;
    const char* trk_sub;
    const char* discovery;
    const char* notes;
    const char* mode;
    const char* obs_time;
    double ra_deg;
    double dec_deg;
    const char* mag;
    const char* band;
    const char* ast_cat;
    const char* stn;
};

// Lets gtest label each parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// Lines of the kinds observers submit; each is exactly 80 columns.
const LineCase kLines[] = {
    {"numbered with provisional",
     "00433I98D00Q  C2024 01 05.12345610 00 36.00 +13 59 45.0          18.5 Vq     G96",
     "433", "1898 DQ", "", "", "", "CCD", "2024-01-05T02:57:46.598Z", 150.15, 13.9958333333333, "18.5", "V", "UCAC4",
     "G96"},
    {"provisional discovery",
     "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51",
     "", "2024 AB1", "", "*", "", "CCD", "2024-01-05T02:57:46.080Z", 83.148125, -0.5, "19.1", "G", "Gaia2", "F51"},
    {"numbered comet",
     "0073P         C1995 12 22.36597 22 02 32.30 -21 36 12.0                      568",
     "73P", "", "", "", "", "CCD", "1995-12-22T08:46:59.808Z", 330.634583333333, -21.6033333333333, "", "", "",
     "568"},
    {"comet provisional, CMOS",
     "    CK20F030 KB2020 03 27.91784 15 34 35.710-29 14 17.34         15.2 TW     I41",
     "", "C/2020 F3", "", "", "K", "CMO", "2020-03-27T22:01:41.376Z", 233.648791666667, -29.23815, "15.2", "T",
     "Gaia3", "I41"},
    {"natural satellite, code without mode",
     "J009S         A1997 04 21.34707 13 57 33.13 +09 12 14.3                      413",
     "Jupiter 9", "", "", "", "", "UNK", "1997-04-21T08:19:46.848Z", 209.388041666667, 9.20397222222222, "", "", "",
     "413"},
    {"tracklet",
     "     NE00030  C2023 09 12.51845 23 59 59.999+05 07 29.4          20.5 wX     T08",
     "", "", "NE00030", "", "", "CCD", "2023-09-12T12:26:34.080Z", 359.999995833333, 5.12483333333333, "20.5", "w",
     "Gaia3E", "T08"},
    {"program code at a program-code station",
     "     K16S99K 1C2022 12 25.38496508 32 36.283+17 10 35.94         21.98GV     G96",
     "", "2016 SK99", "", "", "1", "CCD", "2022-12-25T09:14:20.976Z", 128.151179166667, 17.17665, "21.98", "G", "Gaia2",
     "G96"},
};

class Obs80Line : public testing::TestWithParam<LineCase> {};

// Besides the decoded fields, raw_id must hold columns 1-12 verbatim and raw_obs80 the whole line.
// The table also shows the mode codes: A reads as mode UNK and the comet's B as CMO.
TEST_P(Obs80Line, ReadsEveryField) {
    const LineCase& c = GetParam();
    // Guards the table: a case that is not exactly 80 long would test padding or truncation
    // instead of field decoding.
    ASSERT_EQ(std::string(c.line).size(), 80u);
    const Observation observation = _parse_obs80_optical(c.line);
    EXPECT_EQ(observation.raw_id, std::string(c.line).substr(0, 12));
    EXPECT_EQ(observation.perm_id, c.perm_id);
    EXPECT_EQ(observation.prov_id, c.prov_id);
    EXPECT_EQ(observation.trk_sub, c.trk_sub);
    EXPECT_EQ(observation.art_sat, "");
    EXPECT_EQ(observation.discovery, c.discovery);
    EXPECT_EQ(observation.notes, c.notes);
    EXPECT_EQ(observation.mode, c.mode);
    EXPECT_EQ(observation.obs_time, c.obs_time);
    ASSERT_TRUE(observation.ra_deg && observation.dec_deg);
    // Degrees are compared within 1e-9; for example "10 00 36.00" is (10 + 36/3600) × 15 = 150.15.
    EXPECT_NEAR(*observation.ra_deg, c.ra_deg, 1e-9);
    EXPECT_NEAR(*observation.dec_deg, c.dec_deg, 1e-9);
    EXPECT_EQ(observation.mag, c.mag);
    EXPECT_EQ(observation.band, c.band);
    EXPECT_EQ(observation.ast_cat, c.ast_cat);
    EXPECT_EQ(observation.stn, c.stn);
    EXPECT_EQ(observation.raw_obs80, c.line);
}

INSTANTIATE_TEST_SUITE_P(RealLookingLines, Obs80Line, testing::ValuesIn(kLines));

// Reads every supported header keyword. CON, OBS, MEA and COM repeat into lists, single-valued
// keywords such as TEL hold one string, and the BND and NUM lines raise no warning.
TEST(Obs80Reader, ReadsHeaderAndObservations) {
    const AstrometryDocument document = parse_obs80(
        "COD G96\n"
        "CON J. Doe, Observatory X\n"
        "CON [jdoe@example.org]\n"
        "OBS J. Doe\n"
        "OBS A. Roe\n"
        "MEA J. Doe\n"
        "TEL 0.5-m f/8 reflector + CCD\n"
        "NET Gaia-DR3\n"
        "ACK batch 17\n"
        "AC2 jdoe@example.org\n"
        "COM first comment\n"
        "COM second comment\n"
        "BND G\n"
        "NUM 1\n"
        "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51\n");
    const Header& header = document.header;
    EXPECT_EQ(document.source_format, Format::obs80());
    // Reading OBS80 still sets ades_version to V2022.
    EXPECT_EQ(document.ades_version, AdesVersion::V2022);
    EXPECT_EQ(header.mpc_code, "G96");
    EXPECT_EQ(header.contact, "J. Doe, Observatory X");
    // contact keeps the first CON value while contacts collects every one.
    EXPECT_EQ(header.contacts, (TextList{"J. Doe, Observatory X", "[jdoe@example.org]"}));
    EXPECT_EQ(header.observers, (TextList{"J. Doe", "A. Roe"}));
    EXPECT_EQ(header.measurers, (TextList{"J. Doe"}));
    EXPECT_EQ(header.telescope, "0.5-m f/8 reflector + CCD");
    EXPECT_EQ(header.network, "Gaia-DR3");
    EXPECT_EQ(header.ack, "batch 17");
    EXPECT_EQ(header.ac2, "jdoe@example.org");
    EXPECT_EQ(header.comments, (TextList{"first comment", "second comment"}));
    ASSERT_EQ(document.observations.size(), 1u);
    EXPECT_EQ(document.observations[0].stn, "F51");  // the COD line wins over the station
    EXPECT_TRUE(document.warnings.empty());
}

// Values are taken from column 5 on and trimmed, and a later COD or TEL replaces an earlier one.
// CON and OBS lines with blank values add nothing to their lists.
TEST(Obs80Reader, HeaderValueStartsInColumnFiveAndLastSingleValueWins) {
    const AstrometryDocument document = parse_obs80("COD568\nTEL first\nTEL  second  \nCOD 309\nCON\nOBS    \n");
    EXPECT_EQ(document.header.mpc_code, "309");
    EXPECT_EQ(document.header.telescope, "second");
    EXPECT_TRUE(document.header.contacts.empty());  // an empty contact is dropped by normalisation
    EXPECT_TRUE(document.header.observers.empty());

    EXPECT_EQ(parse_obs80("COD568\n").header.mpc_code, "68");  // column 4 is skipped whatever it holds
}

// Without a COD line, the header code comes from the first observation's station, F51, not from
// the later G96.
TEST(Obs80Reader, StationBecomesTheCodeWithoutCodLine) {
    const AstrometryDocument document = parse_obs80(
        "     K24A01B  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV     F51\n"
        "     K24A01B  C2024 01 05.22345 05 32 45.55 -00 31 00.0          19.1 GV     G96\n");
    EXPECT_EQ(document.header.mpc_code, "F51");
}

// CRLF, a lone CR, U+2028 and form feed each end a line, and whitespace-only lines are skipped,
// giving four observations and no warnings.
TEST(Obs80Reader, SkipsBlankLinesAndAcceptsEveryLineBreak) {
    const std::string line = "     K24A01B  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV     F51";
    const AstrometryDocument document =
        parse_obs80("COD F51\r\n\r\n   \t \n" + line + "\r" + line + "\u2028" + line + "\x0c" + line);
    EXPECT_EQ(document.observations.size(), 4u);
    EXPECT_TRUE(document.warnings.empty());
}

// A short line is padded with spaces, so raw_obs80 is 80 long. A header keyword line that fills 80
// columns is read as an observation line instead: here the code column holds 'a', so it is warned
// about and skipped.
TEST(Obs80Reader, ShortLinesArePaddedAndLongHeaderLinesAreObservationLines) {
    // A line cut after the magnitude still reads; its station is empty.
    const AstrometryDocument short_line = parse_obs80("     K24A01B  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1");
    ASSERT_EQ(short_line.observations.size(), 1u);
    EXPECT_EQ(short_line.observations[0].mag, "19.1");
    EXPECT_EQ(short_line.observations[0].raw_obs80.size(), 80u);

    const std::string long_comment = "COM " + std::string(76, 'a');
    const AstrometryDocument long_header = parse_obs80(long_comment + "\n");
    EXPECT_TRUE(long_header.header.comments.empty());
    // Warnings quote only the first 24 characters of the line.
    EXPECT_EQ(long_header.warnings, (TextList{"Unsupported/non-optical OBS80 code 'a' skipped: COM aaaaaaaaaaaaaaaaaaaa"}));
}

// "Kométe1" is 7 characters but 8 bytes. Counting bytes would shift the date and every later field
// by one, and the "é" in the reference would shift the station again.
TEST(Obs80Reader, ColumnsCountCharactersNotBytes) {
    // "é" in the identifier and the reference field takes two bytes but one column.
    const AstrometryDocument document =
        parse_obs80("     Kométe1  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~éyn5F51\n");
    ASSERT_EQ(document.observations.size(), 1u);
    const Observation& observation = document.observations[0];
    EXPECT_EQ(observation.trk_sub, "Kométe1");
    EXPECT_EQ(observation.obs_time, "2024-01-05T02:57:46.080Z");
    EXPECT_EQ(observation.stn, "F51");
    EXPECT_EQ(observation.mag, "19.1");
}

// still_read says whether the line under test still yields an observation of its own beside kGood.
struct WarningCase {
    const char* name;
    std::string line;
    const char* warning;
    bool still_read;
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

// A valid line used as the base for every warning case and as the trailing good line.
const std::string kGood = "     K24A01B  C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV     F51";

// `line` (ASCII) with the columns from `first` on replaced by `text`, column for column.
std::string with_columns(std::string line, std::size_t first, const std::string& text) {
    // Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" replaces one
    // column, not two. first is one-based, so with_columns(kGood, 15, "R") changes offset 14.
    const auto columns = static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // As many characters are removed as text holds, so the line keeps its 80 columns.
    return line.replace(first - 1, columns, text);
}

class Obs80Warning : public testing::TestWithParam<WarningCase> {};

// Exactly one warning must appear. Two observations mean the line under test was kept, and one
// means it was skipped.
TEST_P(Obs80Warning, IsRecordedAndReadingGoesOn) {
    const WarningCase& c = GetParam();
    const AstrometryDocument document = parse_obs80(c.line + "\n" + kGood + "\n");
    EXPECT_EQ(document.warnings, (TextList{c.warning}));
    EXPECT_EQ(document.observations.size(), c.still_read ? 2u : 1u);
}

// Lines that are still read warn with their first 24 characters quoted. Skipped lines carry the
// reader's error, which quotes the date text or the coordinate field, and for a single bad part
// also that part.
INSTANTIATE_TEST_SUITE_P(
    EveryWarning, Obs80Warning,
    testing::Values(
        WarningCase{"line longer than 80", kGood + "   extra", "Line truncated to 80 columns:      K24A01B  C2024 01 0", true},
        WarningCase{"reference that does not unpack", with_columns(kGood, 73, "3-M77"),
                    "line read by its columns alone, without the fields its full decoding gives (Illegal packed "
                    "reference '3-M77'):      K24A01B  C2024 01 0",
                    true},
        WarningCase{"radar line of optical columns", with_columns(kGood, 15, "R"),
                    "Skipped invalid OBS80 line: Invalid MPC80COL line (no match for line)", false},
        WarningCase{"satellite second line alone", with_columns(kGood, 15, "s"),
                    "second line of a pair without its first line (code 's'):      K24A01B  s2024 01 0", false},
        WarningCase{"roving second line alone", with_columns(kGood, 15, "v"),
                    "second line of a pair without its first line (code 'v'):      K24A01B  v2024 01 0", false},
        WarningCase{"non-ASCII code", with_columns(kGood, 15, "é"),
                    "Unsupported/non-optical OBS80 code 'é' skipped:      K24A01B  é2024 01 0", false},
        WarningCase{"year not four digits", with_columns(kGood, 16, " 024"),
                    "Skipped invalid OBS80 line: missing date fields", false},
        WarningCase{"month blank", with_columns(kGood, 21, "  "), "Skipped invalid OBS80 line: missing date fields",
                    false},
        WarningCase{"month not digits", with_columns(kGood, 21, "1a"),
                    "Skipped invalid OBS80 line: missing date fields", false},
        WarningCase{"day blank", with_columns(kGood, 24, "         "),
                    "Skipped invalid OBS80 line: missing date fields", false},
        WarningCase{"day no number", with_columns(kGood, 24, "05.1x345 "),
                    "Skipped invalid OBS80 line: invalid date '2024 01 05.1x345'", false},
        WarningCase{"day with two points", with_columns(kGood, 24, "05.12.45 "),
                    "Skipped invalid OBS80 line: invalid date '2024 01 05.12.45'", false},
        WarningCase{"February 30", with_columns(kGood, 21, "02 30"),
                    "Skipped invalid OBS80 line: date does not exist: '2024 02 30.12345'", false},
        WarningCase{"month 13", with_columns(kGood, 21, "13"),
                    "Skipped invalid OBS80 line: date does not exist: '2024 13 05.12345'", false},
        WarningCase{"day zero", with_columns(kGood, 24, "00.12345"),
                    "Skipped invalid OBS80 line: date does not exist: '2024 01 00.12345'", false},
        WarningCase{"RA one part", with_columns(kGood, 33, "05          "),
                    "Skipped invalid OBS80 line: invalid RA field '05          '", false},
        WarningCase{"RA four parts", with_columns(kGood, 33, "05 32 35 55 "),
                    "Skipped invalid OBS80 line: invalid RA field '05 32 35 55 '", false},
        WarningCase{"RA hours not whole", with_columns(kGood, 33, "5.5 32 35.55"),
                    "Skipped invalid OBS80 line: invalid RA hours '5.5' in field '5.5 32 35.55'", false},
        WarningCase{"RA minutes no number", with_columns(kGood, 33, "05 3x 35.55 "),
                    "Skipped invalid OBS80 line: invalid RA minutes '3x' in field '05 3x 35.55 '", false},
        WarningCase{"RA seconds not-a-number word", with_columns(kGood, 33, "05 32 nan   "),
                    "Skipped invalid OBS80 line: invalid RA seconds 'nan' in field '05 32 nan   '", false},
        WarningCase{"Dec blank", with_columns(kGood, 45, "            "),
                    "Skipped invalid OBS80 line: invalid Dec field '            '", false},
        WarningCase{"Dec degrees no number", with_columns(kGood, 45, "+0x 30 00.0 "),
                    "Skipped invalid OBS80 line: invalid Dec degrees '+0x' in field '+0x 30 00.0 '", false},
        WarningCase{"Dec seconds with exponent", with_columns(kGood, 45, "-00 30 1e1  "),
                    "Skipped invalid OBS80 line: invalid Dec seconds '1e1' in field '-00 30 1e1  '", false}));

// Two identical radar lines give one warning. With no observation read, no station is taken, so
// the header code stays empty.
TEST(Obs80Reader, RepeatedWarningsAreListedOnce) {
    const std::string radar = with_columns(kGood, 15, "R");
    const AstrometryDocument document = parse_obs80(radar + "\n" + radar + "\n");
    EXPECT_EQ(document.warnings.size(), 1u);
    EXPECT_TRUE(document.observations.empty());
    EXPECT_EQ(document.header.mpc_code, "");
}

}  // namespace
}  // namespace vantiro
