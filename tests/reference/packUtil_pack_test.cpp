/*
 * Drives packTupleID, which turns a (permID, provID, trkSub) triple into the twelve-character
 * field the shown cases produce. Value-parameterized tables pin exact results and exact AdesError
 * texts, grouped by object kind. Warnings go to a stream the caller passes; the success suite
 * requires it to stay empty, and a separate test pins the one warning for over-long trkSubs.
 * Further tests pin the vector overload's shape checks and the four-digit radix-62 helpers with
 * their letter table.
 */
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"

namespace ades {
namespace {

// Shorthand for an absent part of the triple.
constexpr std::nullopt_t absent = std::nullopt;

// One success row: the triple and the exact field expected.
struct PackCase {
    IdentifierTriple triple;
    const char* packed;
};

// gtest finds this overload by argument-dependent lookup and shows a failing row as the same tuple
// text that the error messages use.
void PrintTo(const PackCase& c, std::ostream* out) {
    const std::vector<std::optional<std::string>> entries{c.triple.permID, c.triple.provID, c.triple.trkSub};
    *out << printTriple(entries);
}

class PackTupleID : public testing::TestWithParam<PackCase> {};

TEST_P(PackTupleID, GivesTheField) {
    std::ostringstream warnings;
    // Every success row must also leave the warning stream empty.
    EXPECT_EQ(packTupleID(GetParam().triple, warnings), GetParam().packed);
    EXPECT_EQ(warnings.str(), "");
}

// Numbered minor planets up to 99999 are zero-padded. From 100000 to 619999 a leading radix-62
// letter gives the ten-thousands, so 121234 starts with 'C' (12) and 360001 with 'a' (36). From
// 620000 on, '~' plus radix 62 of n - 620000 is used, making 15396335 = 620000 + 14776335 the
// largest. Provisional cycle counts above 99 use the same letters: 360 becomes "a0" and 619
// becomes "z9".
INSTANTIATE_TEST_SUITE_P(MinorPlanets, PackTupleID, testing::Values(
    PackCase{{absent, "2014 AA", absent}, "     K14A00A"},
    PackCase{{absent, "2014 AA0", absent}, "     K14A00A"},
    PackCase{{"1", absent, absent}, "00001       "},
    PackCase{{"0001", absent, absent}, "00001       "},
    PackCase{{"99999", absent, absent}, "99999       "},
    PackCase{{"100000", absent, absent}, "A0000       "},
    PackCase{{"619999", absent, absent}, "z9999       "},
    PackCase{{"620000", absent, absent}, "~0000       "},
    PackCase{{"620061", absent, absent}, "~000z       "},
    PackCase{{"15396335", absent, absent}, "~zzzz       "},
    PackCase{{"121234", "2014 AA", absent}, "C1234K14A00A"},
    PackCase{{"360001", "2014 AA", absent}, "a0001K14A00A"},
    PackCase{{"7968", "A/1996 N2", absent}, "07968J96N020"},
    PackCase{{absent, "2014 AA360", absent}, "     K14Aa0A"},
    PackCase{{absent, "2014 AQ619", absent}, "     K14Az9Q"},
    PackCase{{absent, "1898 VF", absent}, "     I98V00F"},
    PackCase{{absent, "6199 AA", absent}, "     z99A00A"},
    PackCase{{absent, "2025 AA620", absent}, "     _PA0000"},
    PackCase{{absent, "2025 AL591673", absent}, "     _PAzzzz"},
    PackCase{{absent, "2014 AA620", absent}, "     _EA0000"},
    PackCase{{absent, "4007 P-L", absent}, "     PLS4007"},
    PackCase{{absent, "4007 T-1", absent}, "     T1S4007"},
    PackCase{{absent, "4568 T-1", absent}, "     T1S4568"},
    PackCase{{"1", absent, "abc"}, "00001       "},  // with a number the trkSub is not looked at
    PackCase{{"1", absent, "not a trkSub!"}, "00001       "}));

// A lone trkSub is written from column six and blank-padded on the right. A provisional
// designation in the triple takes its place even when the trkSub would be invalid, as the last row
// shows.
INSTANTIATE_TEST_SUITE_P(Tracklets, PackTupleID, testing::Values(
    PackCase{{absent, absent, "A"}, "     A      "},
    PackCase{{absent, absent, "A000"}, "     A000   "},
    PackCase{{absent, absent, "bb12"}, "     bb12   "},
    PackCase{{absent, absent, "K14A00A"}, "     K14A00A"},
    PackCase{{absent, "S/1610 J 1", "Abcde"}, "    SG10J010"},
    PackCase{{absent, "2014 AA", "Ab3%xx"}, "     K14A00A"}));

// Comet numbers fill four zero-padded digits plus the type letter, fragment letters go lowercase
// at the right end, and a provisional designation fills the last seven columns. A cycle count of
// 103 packs as "A3" ('A' being 10), and the last character carries the fragment letter or '0'.
INSTANTIATE_TEST_SUITE_P(Comets, PackTupleID, testing::Values(
    PackCase{{"73P", absent, absent}, "0073P       "},
    PackCase{{"3D", absent, absent}, "0003D       "},
    PackCase{{"0001I", absent, absent}, "0001I       "},
    PackCase{{"1I", absent, absent}, "0001I       "},
    PackCase{{"2I", absent, absent}, "0002I       "},
    PackCase{{"3I", absent, absent}, "0003I       "},
    PackCase{{"1I", "I/2017 U1", absent}, "0001IK17U010"},
    PackCase{{"3I", "I/2025 N1", absent}, "0003IK25N010"},
    PackCase{{absent, "I/2017 U1", absent}, "    IK17U010"},
    PackCase{{"73P-AF", absent, absent}, "0073P     af"},
    PackCase{{"73P-G", absent, absent}, "0073P      g"},
    PackCase{{"141P-A", "P/1994 P1-A", absent}, "0141PJ94P01a"},
    PackCase{{"1P", "P/1835 P1", absent}, "0001PI35P010"},
    PackCase{{absent, "C/1995 A1", absent}, "    CJ95A010"},
    PackCase{{absent, "C/2088 A103", absent}, "    CK88AA30"},
    PackCase{{absent, "C/1997 B619", absent}, "    CJ97Bz90"},
    PackCase{{absent, "P/1998 QP54", absent}, "    PJ98Q54P"},
    PackCase{{absent, "P/2014 QP", absent}, "    PK14Q00P"},
    PackCase{{absent, "A/1996 N2", absent}, "    AJ96N020"},
    PackCase{{absent, "P/1994 P1-B", absent}, "    PJ94P01b"},
    PackCase{{absent, "C/2033 L89-C", absent}, "    CK33L89c"},
    PackCase{{absent, "P/1994 P-B", absent}, "    PJ94P00b"}));

// A satellite number is packed as the planet initial, three digits and 'S'. In a provisional
// satellite designation the number 111 packs as "B1" ('B' being 11), followed by '0'.
INSTANTIATE_TEST_SUITE_P(Satellites, PackTupleID, testing::Values(
    PackCase{{"Jupiter 1", absent, absent}, "J001S       "},
    PackCase{{"Saturn 1", absent, absent}, "S001S       "},
    PackCase{{"Uranus 101", absent, absent}, "U101S       "},
    PackCase{{"Jupiter 1", "S/1610 J 1", absent}, "J001SG10J010"},
    PackCase{{absent, "S/2010 J 111", absent}, "    SK10JB10"},
    PackCase{{absent, "S/1610 J 1", absent}, "    SG10J010"}));

// Arabic-Indic and fullwidth digits are read as their decimal values in numbers and years.
INSTANTIATE_TEST_SUITE_P(OtherScripts, PackTupleID, testing::Values(
    PackCase{{"\u0661\u0662", absent, absent}, "00012       "},
    PackCase{{absent, "\uff12\uff10\uff11\uff14 AA", absent}, "     K14A00A"},
    PackCase{{absent, "\u0664\u0660\u0660\u0667 P-L", absent}, "     PLS4007"}));

// One failure row: the triple and the exact AdesError text.
struct PackFailure {
    IdentifierTriple triple;
    const char* message;
};

void PrintTo(const PackFailure& c, std::ostream* out) {
    const std::vector<std::optional<std::string>> entries{c.triple.permID, c.triple.provID, c.triple.trkSub};
    *out << printTriple(entries);
}

class PackTupleIDFailure : public testing::TestWithParam<PackFailure> {};

// A row that packs without throwing fails and shows the packed field; exceptions other than
// AdesError escape and fail the test.
TEST_P(PackTupleIDFailure, FailsWithTheMessage) {
    std::ostringstream warnings;
    try {
        const std::string packed = packTupleID(GetParam().triple, warnings);
        ADD_FAILURE() << "packed to '" << packed << "'";
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// A minor-planet permID is checked against 1-15396335 even when it is far too long for any integer
// type. Comet and satellite numbers are refused at zero, even zero-padded, or when too large for
// their columns. An empty provID is refused even next to a valid permID.
INSTANTIATE_TEST_SUITE_P(PermID, PackTupleIDFailure, testing::Values(
    PackFailure{{"0", absent, absent}, "Can't pack permID 0 because it is not in range 1-15396335"},
    PackFailure{{"15396336", absent, absent}, "Can't pack permID 15396336 because it is not in range 1-15396335"},
    PackFailure{{"123456789012345678901234567890", absent, absent},
                "Can't pack permID 123456789012345678901234567890 because it is not in range 1-15396335"},
    PackFailure{{"12345P", absent, absent}, "Can't pack because comet number for 12345P is too large"},
    PackFailure{{"0P", absent, absent}, "Can't pack because comet number for 0P is zero"},
    PackFailure{{"00000P-A", absent, absent}, "Can't pack because comet number for 00000P-A is zero"},
    PackFailure{{"Jupiter 1000", absent, absent}, "Can't pack because satellite number for Jupiter 1000 is too large"},
    PackFailure{{"Neptune 0", absent, absent}, "Can't pack because satellite number for Neptune 0 is zero"},
    PackFailure{{"(45) 1", absent, absent}, "Can't pack satellites of asteroids: (45) 1"},
    PackFailure{{"(2001 AB12) 3", absent, absent}, "Can't pack satellites of asteroids: (2001 AB12) 3"},
    PackFailure{{"", absent, absent}, "invalid permID "},
    PackFailure{{"73P-ABC", absent, absent}, "invalid permID 73P-ABC"},
    PackFailure{{"Mars 1", absent, absent}, "invalid permID Mars 1"},
    PackFailure{{"1", "", absent}, "invalid provID "}));

// Years outside the packed range are refused, as are cycle counts past the limit, which depends on
// the second letter: AL with 591673 packs but AM with 591673 does not. 'I' or 'Z' as the first
// letter, 'I' as the second, and a survey number of only three digits are invalid.
INSTANTIATE_TEST_SUITE_P(ProvID, PackTupleIDFailure, testing::Values(
    PackFailure{{absent, "1700 AA", absent}, "Can't pack because minor planet year for 1700 AA is invalid"},
    PackFailure{{absent, "6200 AX", absent}, "Can't pack because minor planet year for 6200 AX is invalid"},
    PackFailure{{absent, "2025 AM591673", absent}, "Can't pack because number for 2025 AM591673 is too big"},
    PackFailure{{absent, "2025 AA591674", absent}, "Can't pack because number for 2025 AA591674 is too big"},
    PackFailure{{absent, "2099 AA620", absent}, "Can't pack because year for 2099 AA620 is too large"},
    PackFailure{{absent, "C/1997 B620", absent}, "Can't pack because number for C/1997 B620 is too big"},
    PackFailure{{absent, "S/2001 N 620", absent}, "Can't pack because number for S/2001 N 620 is too big"},
    PackFailure{{absent, "S/2001 N 0", absent}, "Can't pack because number for S/2001 N 0 is zero"},
    PackFailure{{absent, "C/6200 A1", absent}, "Can't pack because year for C/6200 A1 is too large"},
    PackFailure{{absent, "2001 IA", absent}, "invalid provID 2001 IA"},
    PackFailure{{absent, "2001 ZA", absent}, "invalid provID 2001 ZA"},
    PackFailure{{absent, "2001 AI", absent}, "invalid provID 2001 AI"},
    PackFailure{{absent, "568 T-1", absent}, "invalid provID 568 T-1"},
    PackFailure{{absent, "P/1998 QP54-A", absent}, "invalid provID P/1998 QP54-A"},
    PackFailure{{absent, "S/2008 (41) 1", absent}, "invalid provID S/2008 (41) 1"},
    PackFailure{{absent, "Invalid88", absent}, "invalid provID Invalid88"}));

// A trkSub of nine or more characters, an empty one, or one holding '%' or a non-ASCII letter is
// refused.
INSTANTIATE_TEST_SUITE_P(TrkSub, PackTupleIDFailure, testing::Values(
    PackFailure{{absent, absent, "A12345678"}, "invalid trkSub A12345678"},
    PackFailure{{absent, absent, ""}, "invalid trkSub "},
    PackFailure{{absent, absent, "Ab3%xx"}, "invalid trkSub Ab3%xx"},
    PackFailure{{absent, absent, "Ab\u00e9"}, "invalid trkSub Ab\u00e9"}));

INSTANTIATE_TEST_SUITE_P(Mismatches, PackTupleIDFailure, testing::Values(
    PackFailure{{"1", "P/1994 P1-A", absent},
                "Can't pack ('1', 'P/1994 P1-A', absent) because provID and permID types don't match"},
    PackFailure{{"141P", "P/1994 P1-A", absent},
                "Can't pack ('141P', 'P/1994 P1-A', absent) because provID and permID types don't match"},
    PackFailure{{"Jupiter 1", "2014 AA", "abc"},
                "Can't pack ('Jupiter 1', '2014 AA', 'abc') because provID and permID types don't match"},
    PackFailure{{"141P", "C/1994 P1", absent},
                "Can't pack ('141P', 'C/1994 P1', absent) because provID and permID types don't match"},
    PackFailure{{"3I", "C/2025 N1", absent},
                "Can't pack ('3I', 'C/2025 N1', absent) because provID and permID types don't match"},
    PackFailure{{"3D-A", "P/1994 P1-A", absent},
                "Can't pack ('3D-A', 'P/1994 P1-A', absent) because provID and permID types don't match"},
    PackFailure{{"141P-C", "P/1994 P1-A", absent},
                "Can't pack ('141P-C', 'P/1994 P1-A', absent) because provID and permID fragments don't match"},
    PackFailure{{"141P-AB", "P/1994 P1-A", absent},
                "Can't pack ('141P-AB', 'P/1994 P1-A', absent) because provID and permID fragments don't match"},
    PackFailure{{absent, absent, absent}, "Can't pack (absent, absent, absent)"}));

TEST(PackTupleIDWarning, EightCharacterTrkSubLosesItsFirstCharacter) {
    std::ostringstream warnings;
    // Eight characters exceed the seven columns left after the five blank permID columns, so the
    // first is dropped and a warning line is written.
    EXPECT_EQ(packTupleID(IdentifierTriple{absent, absent, "A1234567"}, warnings), "     1234567");
    EXPECT_EQ(warnings.str(), "Warning: trkSub A1234567 is too long for obs80, removing the first character\n");

    // The warning is written even when a provisional designation makes the trkSub irrelevant.
    std::ostringstream withProvisional;
    EXPECT_EQ(packTupleID(IdentifierTriple{absent, "2014 AA", "A1234567"}, withProvisional), "     K14A00A");
    EXPECT_EQ(withProvisional.str(),
              "Warning: trkSub A1234567 is too long for obs80, removing the first character\n");
}

// The vector overload checks the entry count before packing and uses different texts for too few
// and too many entries.
TEST(PackTupleIDShape, RequiresExactlyThreeEntries) {
    std::ostringstream warnings;
    const std::vector<std::optional<std::string>> two{"1", absent};
    const std::vector<std::optional<std::string>> four{"1", absent, absent, "x"};
    const std::vector<std::optional<std::string>> three{"1", absent, absent};
    try {
        packTupleID(two, warnings);
        ADD_FAILURE();
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), "Can't pack ('1', absent) because it isn't (permID, provID, trkSub)");
    }
    try {
        packTupleID(four, warnings);
        ADD_FAILURE();
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), "Can't pack ('1', absent, absent, 'x')because it is not of length 3");
    }
    EXPECT_EQ(packTupleID(three, warnings), "00001       ");
}

TEST(Radix62, WritesAndReadsFourDigits) {
    // radix62_4 writes '~' and the four lowest radix-62 digits: 14776335 is 62^4 - 1, so 14776336
    // wraps to "~0000". Reading "#0NPc" gives 23*3844 + 25*62 + 38 = 90000, with N = 23, P = 25
    // and c = 38.
    EXPECT_EQ(radix62_4(0), "~0000");
    EXPECT_EQ(radix62_4(61), "~000z");
    EXPECT_EQ(radix62_4(14'776'335), "~zzzz");
    EXPECT_EQ(radix62_4(14'776'336), "~0000");  // only the four lowest digits
    EXPECT_EQ(unRadix62_4("~zzzz"), 14'776'335);
    EXPECT_EQ(unRadix62_4("#0NPc"), 90'000);  // the first character is ignored
    // A two-byte first character is skipped as well.
    EXPECT_EQ(unRadix62_4("\u00e90001"), 1);
    EXPECT_THROW(unRadix62_4("~00"), AdesError);
    EXPECT_THROW(unRadix62_4("~00-1"), AdesError);
    // unpackLetters maps '0'-'9', 'A'-'Z' and 'a'-'z' to 0 through 61, and a character that is no
    // radix-62 digit, such as '~', to -1.
    EXPECT_EQ(unpackLetters['A'], 10);
    EXPECT_EQ(unpackLetters['z'], 61);
    EXPECT_EQ(unpackLetters['~'], -1);
}

}  // namespace
}  // namespace ades
