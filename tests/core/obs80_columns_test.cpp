// The columns the writer fills from fields: identifier, mode code, magnitude, catalogue, station.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_writer.hpp"

namespace vantiro {
namespace {

// Builds an Observation with only its four identifier fields set; raw_id defaults to empty because
// most cases need it blank.
Observation with_ids(const char* perm_id, const char* prov_id, const char* trk_sub, const char* raw_id = "") {
    Observation observation;
    observation.perm_id = perm_id;
    observation.prov_id = prov_id;
    observation.trk_sub = trk_sub;
    observation.raw_id = raw_id;
    return observation;
}

// One row of the parameterised identifier test: a name shown by PrintTo, the input, whether a
// provisional may be packed next to a number, and the expected 12-column field.
struct IdentifierCase {
    const char* name;
    Observation observation;
    bool include_provisional_with_number;
    const char* field;
};

// Googletest calls this overload to print a failing parameter, so the report shows the case name
// rather than the raw bytes of the struct.
void PrintTo(const IdentifierCase& c, std::ostream* out) { *out << c.name; }

class Obs80IdentifierField : public testing::TestWithParam<IdentifierCase> {};

TEST_P(Obs80IdentifierField, IsPacked) {
    const IdentifierCase& c = GetParam();
    EXPECT_EQ(obs80_identifier(c.observation, c.include_provisional_with_number), c.field);
}

// Rows follow the order of choice. A number fills the first five columns, and a provisional is
// packed into the last seven only when the flag is set and it packs as a minor-planet designation.
// Without a number, a packable provisional fills columns 6 to 12; next comes the tracklet, and
// last the raw identifier, trimmed and right-aligned. The long case trims to 16 characters and
// keeps the first 12.
INSTANTIATE_TEST_SUITE_P(
    Chain, Obs80IdentifierField,
    testing::Values(
        IdentifierCase{"number with provisional", with_ids("433", "1898 DQ", ""), true, "00433I98D00Q"},
        IdentifierCase{"number without provisional", with_ids("433", "1898 DQ", ""), false, "00433       "},
        IdentifierCase{"number and a provisional of another kind", with_ids("433", "C/1995 A1", ""), true,
                       "00433       "},
        IdentifierCase{"number and a provisional that does not pack", with_ids("433", "nonsense", ""), true,
                       "00433       "},
        IdentifierCase{"number ignores the tracklet", with_ids("433", "", "abc1"), true, "00433       "},
        IdentifierCase{"trimmed number", with_ids(" 433 ", " ", ""), true, "00433       "},
        IdentifierCase{"provisional", with_ids("", "2024 AB1", ""), true, "     K24A01B"},
        IdentifierCase{"comet provisional", with_ids("", "C/2020 F3", ""), true, "    CK20F030"},
        IdentifierCase{"numbered comet", with_ids("73P", "", ""), true, "0073P       "},
        IdentifierCase{"satellite", with_ids("Jupiter 9", "", ""), true, "J009S       "},
        IdentifierCase{"provisional that is a tracklet name", with_ids("", "NE00030", ""), true, "     NE00030"},
        IdentifierCase{"provisional that packs neither way, tracklet instead", with_ids("", "2024 #1", "trk1"),
                       true, "     trk1   "},
        IdentifierCase{"tracklet", with_ids("", "", "NE00030"), true, "     NE00030"},
        IdentifierCase{"raw identifier only", with_ids("", "", "", "SAT1"), true, "        SAT1"},
        IdentifierCase{"long raw identifier is cut", with_ids("", "", "", "  ABCDEFGHIJKLMNOP "), true,
                       "ABCDEFGHIJKL"},
        IdentifierCase{"nothing", with_ids("", "", "", "   "), true, "            "}));

// With art_sat set, the raw identifier is written right-aligned over all 12 columns, as in the
// raw-only row.
TEST(Obs80IdentifierField, ArtificialSatelliteWritesItsRawIdentifier) {
    Observation observation;
    observation.art_sat = "SAT1";
    observation.raw_id = "SAT1";
    EXPECT_EQ(obs80_identifier(observation), "        SAT1");
}

// Columns 6 to 12 hold seven characters, so the eight-character tracklet loses its first
// character, and the warning goes only to the stream passed as the third argument.
TEST(Obs80IdentifierField, ShortenedTrackletIsReportedOnTheStreamGiven) {
    std::ostringstream warnings;
    EXPECT_EQ(obs80_identifier(with_ids("", "", "ABCDEFGH"), true, warnings), "     BCDEFGH");
    EXPECT_EQ(warnings.str(), "Warning: trkSub ABCDEFGH is too long for obs80, removing the first character\n");
}

// The lambda returns the error text, or "no failure" when the call succeeds, so an unexpected
// success shows as a mismatched string. Messages list every identifier with "-" for empty. The
// provisional "2024 #1" appears under trkSub, since its last attempt is as a tracklet.
TEST(Obs80IdentifierField, UnpackableIdentifiersFailWithTheLastAttempt) {
    const auto message = [](const Observation& observation) {
        try {
            obs80_identifier(observation);
        } catch (const ConversionError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    EXPECT_EQ(message(with_ids("", "2024 #1", "")),
              "Cannot pack ADES identifiers for OBS80 (permID=-, provID=-, trkSub=2024 #1): invalid trkSub 2024 #1");
    EXPECT_EQ(message(with_ids("0", "", "")),
              "Cannot pack ADES identifiers for OBS80 (permID=0, provID=-, trkSub=-): Can't pack permID 0 because it "
              "is not in range 1-15396335");
    EXPECT_EQ(message(with_ids("", "", "bad trk!")),
              "Cannot pack ADES identifiers for OBS80 (permID=-, provID=-, trkSub=bad trk!): invalid trkSub bad trk!");
}

// The reverse direction: a packed number plus provisional splits into both fields. A field
// matching no packed form comes back whole as a tracklet, with trailing blanks trimmed and inner
// blanks kept.
TEST(Obs80IdentifierField, UnpacksOrKeepsTheFieldAsTracklet) {
    const UnpackedIdentifier both = _unpack_obs80_identifier("00433I98D00Q");
    EXPECT_EQ(both.perm_id, "433");
    EXPECT_EQ(both.prov_id, "1898 DQ");
    EXPECT_EQ(both.trk_sub, "");
    const UnpackedIdentifier unknown = _unpack_obs80_identifier("boops  x    ");
    EXPECT_EQ(unknown.perm_id, "");
    EXPECT_EQ(unknown.prov_id, "");
    EXPECT_EQ(unknown.trk_sub, "boops  x");
}

// Reading maps a blank or 'C' to CCD and unknown letters to UNK. Writing ignores case, maps both
// ENC and OCC to 'E' and empty to 'C', and gives a blank for anything unmatched, including a
// padded " CCD". So UNK is written as a blank, which reads back as CCD.
TEST(Obs80ModeCode, ReadsAndWritesColumn15) {
    EXPECT_EQ(obs80_code_to_mode('C'), "CCD");
    EXPECT_EQ(obs80_code_to_mode(' '), "CCD");
    EXPECT_EQ(obs80_code_to_mode('B'), "CMO");
    EXPECT_EQ(obs80_code_to_mode('P'), "PHO");
    EXPECT_EQ(obs80_code_to_mode('E'), "OCC");
    EXPECT_EQ(obs80_code_to_mode('A'), "UNK");
    EXPECT_EQ(obs80_code_to_mode('x'), "UNK");

    EXPECT_EQ(mode_to_obs80_code("CCD"), 'C');
    EXPECT_EQ(mode_to_obs80_code(""), 'C');
    EXPECT_EQ(mode_to_obs80_code("cmo"), 'B');
    EXPECT_EQ(mode_to_obs80_code("PHO"), 'P');
    EXPECT_EQ(mode_to_obs80_code("enc"), 'E');
    EXPECT_EQ(mode_to_obs80_code("OCC"), 'E');
    EXPECT_EQ(mode_to_obs80_code("vid"), ' ');
    EXPECT_EQ(mode_to_obs80_code("UNK"), ' ');
    EXPECT_EQ(mode_to_obs80_code(" CCD"), ' ');

    // The code is passed as a string; only a single character from this set counts as optical.
    for (const char* code : {"A", "B", "C", "E", "H", "M", "N", "O", "P", "T", "V", "X", "c", "n", "x", " "}) {
        EXPECT_TRUE(is_optical_obs80_code(code)) << code;
    }
    // Letters R, S, v and e in either listed case, digits, empty and two-character codes are
    // refused, as is the multi-byte "é".
    for (const char* code : {"R", "r", "S", "s", "v", "e", "0", "", "CC", "é"}) {
        EXPECT_FALSE(is_optical_obs80_code(code)) << code;
    }
}

// The five columns hold a trimmed magnitude cut to five characters. A one-digit integer part is
// padded on the left, as in "8.5" to " 8.5 " and "9.25" to " 9.25". Text without a point is
// left-aligned, as "18" gives "18   ".
TEST(Obs80MagnitudeColumns, PutThePointInColumn68) {
    const std::pair<const char*, const char*> cases[] = {
        {"18.5", "18.5 "}, {"8.5", " 8.5 "},  {"18", "18   "},   {"118.5", "118.5"}, {"18.523", "18.52"},
        {"1..2", "1..2 "}, {"", "     "},     {"  ", "     "},   {" 21.98 ", "21.98"}, {".5", "  .5 "},
        {"17.", "17.  "},  {"1.2.3.4.5", "1.2.3"}, {"1.2.3", "1.2.3"}, {"9.25", " 9.25"},
    };
    for (const auto& [mag, field] : cases) {
        EXPECT_EQ(_format_obs80_mag(mag), field) << mag;
    }
}

// The trimmed name is matched exactly, case included, and its one-character code goes first in six
// columns. A bare code such as "V", a lowercase name or empty input gives six blanks.
TEST(Obs80CatalogueColumns, UseTheCodeOfTheCatalogueName) {
    EXPECT_EQ(_format_obs80_catalog_ref("UCAC4"), "q     ");
    EXPECT_EQ(_format_obs80_catalog_ref(" Gaia3E "), "X     ");
    EXPECT_EQ(_format_obs80_catalog_ref("Gaia_2016"), "6     ");
    EXPECT_EQ(_format_obs80_catalog_ref("V"), "      ");  // a code read from OBS80 is no name
    EXPECT_EQ(_format_obs80_catalog_ref("ucac4"), "      ");
    EXPECT_EQ(_format_obs80_catalog_ref(""), "      ");
}

// Each case formats a whole line for a tracklet-only observation and checks just its tail. The
// station is trimmed, cut to three characters and right-aligned: "7" gives "  7" and "G96X" gives
// "G96".
TEST(Obs80StationColumns, AreRightAlignedAndCut) {
    const std::pair<const char*, const char*> cases[] = {
        {"G96 ", "G96"}, {"7", "  7"}, {"", "   "}, {"G96X", "G96"}, {" 568", "568"}, {"Zé", " Zé"},
    };
    for (const auto& [stn, columns] : cases) {
        Observation observation = with_ids("", "", "abc");
        observation.stn = stn;
        const std::string line = format_obs80_observation(observation);
        EXPECT_EQ(line.substr(line.size() - std::string(columns).size()), columns) << stn;
    }
}

}  // namespace
}  // namespace vantiro
