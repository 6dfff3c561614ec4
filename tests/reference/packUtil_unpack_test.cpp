/*
 * Table-driven checks of unpackPackedID. Each UnpackCase pairs a packed string with the permID,
 * provID and trkSub it must give, and each UnpackFailure pairs a packed string with the exact
 * AdesError message it must raise. The PrintTo overloads make gtest name a failing parameter by
 * its packed string. The suites group the cases by layout, and one TEST_P per table runs every
 * case in it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"

namespace ades {
namespace {

// A field left as absent must come back as std::nullopt; a string must match exactly, so an empty
// string is not the same as absent.
struct UnpackCase {
    const char* packed;
    std::optional<std::string> permID;
    std::optional<std::string> provID;
    std::optional<std::string> trkSub;
};

// Prints only the packed string, in quotes, so blanks at either end stay visible in failure
// output.
void PrintTo(const UnpackCase& c, std::ostream* out) { *out << '"' << c.packed << '"'; }

class UnpackPackedID : public testing::TestWithParam<UnpackCase> {};

TEST_P(UnpackPackedID, GivesTheTriple) {
    const UnpackCase& c = GetParam();
    const IdentifierTriple triple = unpackPackedID(c.packed);
    // Each field is compared on its own, so a failure names the field that differs.
    EXPECT_EQ(triple.permID, c.permID);
    EXPECT_EQ(triple.provID, c.provID);
    EXPECT_EQ(triple.trkSub, c.trkSub);
}

constexpr std::nullopt_t absent = std::nullopt;

// The first five columns hold the number and the last seven the provisional or survey designation.
// A letter in column 1 stands for two leading digits: 'C1234' is 121234 and 'a0001' is 360001. '~'
// with four characters covers 620000 ('~0000') up to 15396335 ('~zzzz'), which is 620000 + 62^4 -
// 1.
INSTANTIATE_TEST_SUITE_P(MinorPlanets, UnpackPackedID, testing::Values(
    UnpackCase{"     K14A00A", absent, "2014 AA", absent},
    UnpackCase{"00001K14A00A", "1", "2014 AA", absent},
    UnpackCase{"C1234K14A00A", "121234", "2014 AA", absent},
    UnpackCase{"a0001K14A00A", "360001", "2014 AA", absent},
    UnpackCase{"00001       ", "1", absent, absent},
    UnpackCase{"12345       ", "12345", absent, absent},
    UnpackCase{"z9999       ", "619999", absent, absent},
    UnpackCase{"B0001       ", "110001", absent, absent},
    UnpackCase{"~0000       ", "620000", absent, absent},
    UnpackCase{"~zzzz       ", "15396335", absent, absent},
    UnpackCase{"     K14Aa0A", absent, "2014 AA360", absent},
    UnpackCase{"     K14Az9Q", absent, "2014 AQ619", absent},
    UnpackCase{"     J97B06A", absent, "1997 BA6", absent},
    UnpackCase{"     I98V00F", absent, "1898 VF", absent},
    UnpackCase{"     K00H01X", absent, "2000 HX1", absent},
    UnpackCase{"07968J96N020", "7968", "A/1996 N2", absent},
    UnpackCase{"     J96N020", absent, "A/1996 N2", absent},
    UnpackCase{"     _PA0000", absent, "2025 AA620", absent},
    UnpackCase{"     _PAzzzz", absent, "2025 AL591673", absent},
    UnpackCase{"     _ZY0001", absent, "2035 YB620", absent},
    UnpackCase{"     PLS4007", absent, "4007 P-L", absent},
    UnpackCase{"     T1S4568", absent, "4568 T-1", absent},
    UnpackCase{"01234T3S1438", "1234", "1438 T-3", absent}));

// A string that fits no designation layout becomes a trkSub with its surrounding blanks removed.
// This covers short strings, wrong letters or digits, and strings longer than 12 columns. After a
// valid number, the rest of the string becomes the trkSub: '00001A0001  ' gives '1' and 'A0001'.
INSTANTIATE_TEST_SUITE_P(Tracklets, UnpackPackedID, testing::Values(
    UnpackCase{"     A      ", absent, absent, "A"},
    UnpackCase{"     A00001X", absent, absent, "A00001X"},
    UnpackCase{"     K0a00", absent, absent, "K0a00"},
    UnpackCase{"     K00I01X", absent, absent, "K00I01X"},
    UnpackCase{"     K00A0AX", absent, absent, "K00A0AX"},
    UnpackCase{"     K00001x", absent, absent, "K00001x"},
    UnpackCase{"     P000010", absent, absent, "P000010"},
    UnpackCase{"     PLSa210", absent, absent, "PLSa210"},
    UnpackCase{"     T3S001Q", absent, absent, "T3S001Q"},
    UnpackCase{"     K14A00A   ", absent, absent, "K14A00A"},  // trailing blanks: not a designation
    UnpackCase{"     ab-12345", absent, absent, "ab-12345"},   // eight characters fit the layout
    UnpackCase{"00001A0001  ", "1", absent, "A0001"}));

// Number-only comets need four digits and then P or D in column 5. Lower-case letters at the end
// are fragments, so 'b' reads as '-B' and 'af' as '-AF'. A letter in the cycle columns stands for
// two digits, so 'A3' reads as 103 and 'D1' as 131.
INSTANTIATE_TEST_SUITE_P(Comets, UnpackPackedID, testing::Values(
    UnpackCase{"0073P       ", "73P", absent, absent},
    UnpackCase{"1234P       ", "1234P", absent, absent},
    UnpackCase{"0003D       ", "3D", absent, absent},
    UnpackCase{"    CJ95A010", absent, "C/1995 A1", absent},
    UnpackCase{"    PJ94P01b", absent, "P/1994 P1-B", absent},
    UnpackCase{"    CK48X130", absent, "C/2048 X13", absent},
    UnpackCase{"    CK33L89c", absent, "C/2033 L89-C", absent},
    UnpackCase{"    CK88AA30", absent, "C/2088 A103", absent},
    UnpackCase{"    PJ98Q00P", absent, "P/1998 QP", absent},
    UnpackCase{"    PJ98Q54P", absent, "P/1998 QP54", absent},
    UnpackCase{"    PK01ND10", absent, "P/2001 N131", absent},
    UnpackCase{"    AJ87A020", absent, "A/1987 A2", absent},
    UnpackCase{"    XJ87A020", absent, "X/1987 A2", absent},
    UnpackCase{"    IJ87A020", absent, "I/1987 A2", absent},
    UnpackCase{"0001PI35P010", "1P", "P/1835 P1", absent},
    UnpackCase{"0141PJ94P01a", "141P-A", "P/1994 P1-A", absent},
    UnpackCase{"0073P     af", "73P-AF", absent, absent},
    UnpackCase{"0073P      g", "73P-G", absent, absent}));

// Interstellar objects: the number with type letter I, alone or with the provisional designation.
INSTANTIATE_TEST_SUITE_P(Interstellar, UnpackPackedID, testing::Values(
    UnpackCase{"0001I       ", "1I", absent, absent},
    UnpackCase{"0002I       ", "2I", absent, absent},
    UnpackCase{"0003I       ", "3I", absent, absent},
    UnpackCase{"0001I", "1I", absent, absent},
    UnpackCase{"0001IK17U010", "1I", "I/2017 U1", absent},
    UnpackCase{"0003IK25N010", "3I", "I/2025 N1", absent},
    UnpackCase{"    IK17U010", absent, "I/2017 U1", absent}));

// A planet letter, three digits and S make a numbered satellite. The provisional count uses the
// same letter scheme, so 'B1' is 111. A zero count gives 'S/2001 J ' with a trailing blank.
INSTANTIATE_TEST_SUITE_P(Satellites, UnpackPackedID, testing::Values(
    UnpackCase{"J001S       ", "Jupiter 1", absent, absent},
    UnpackCase{"N013S       ", "Neptune 13", absent, absent},
    UnpackCase{"U101S       ", "Uranus 101", absent, absent},
    UnpackCase{"S999S       ", "Saturn 999", absent, absent},
    UnpackCase{"J001SG10J010", "Jupiter 1", "S/1610 J 1", absent},
    UnpackCase{"    SK10JB10", absent, "S/2010 J 111", absent},
    UnpackCase{"    SK01U090", absent, "S/2001 U 9", absent},
    UnpackCase{"    SK01J000", absent, "S/2001 J ", absent}));

// Digits of other scripts are digits wherever the layouts ask for \d.
INSTANTIATE_TEST_SUITE_P(OtherScripts, UnpackPackedID, testing::Values(
    UnpackCase{"0\u0661\u0662\u0663\u0664       ", "1234", absent, absent},
    UnpackCase{"     K\uff11\uff14A00A", absent, "2014 AA", absent},
    UnpackCase{"\u0660\u0660\u0667\u0663P       ", "73P", absent, absent}));

// The whole message string is compared, so any change of wording breaks these cases.
struct UnpackFailure {
    const char* packed;
    const char* message;
};

void PrintTo(const UnpackFailure& c, std::ostream* out) { *out << '"' << c.packed << '"'; }

class UnpackPackedIDFailure : public testing::TestWithParam<UnpackFailure> {};

// If the call returns, that is a failure. An exception other than AdesError escapes and fails the
// test too.
TEST_P(UnpackPackedIDFailure, FailsWithTheMessage) {
    try {
        unpackPackedID(GetParam().packed);
        ADD_FAILURE() << "no failure";
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

// Zero numbers and a comet type other than P or D each get their own message. Every other refusal
// gets the generic 'does not match' message, including an empty string, all blanks and a non-ASCII
// letter.
INSTANTIATE_TEST_SUITE_P(Messages, UnpackPackedIDFailure, testing::Values(
    UnpackFailure{"00000       ", "Can't unpack because minor planet number for 00000        is zero"},
    UnpackFailure{"0000P       ", "Can't unpack because comet number for 0000P        is zero"},
    UnpackFailure{"U000S       ", "Can't unpack because satellite number for U000S        is zero"},
    UnpackFailure{"1234C       ", "Can't unpack because comet type for 1234C        must be P or D"},
    UnpackFailure{"1234X       ", "Can't unpack because comet type for 1234X        must be P or D"},
    UnpackFailure{"1234A       ", "Can't unpack because comet type for 1234A        must be P or D"},
    UnpackFailure{"K221S       ", "Can't unpack 'K221S       ' because this does not match a valid packed ID"},
    UnpackFailure{"_0000       ", "Can't unpack '_0000       ' because this does not match a valid packed ID"},
    UnpackFailure{"0a001K14A00A", "Can't unpack '0a001K14A00A' because this does not match a valid packed ID"},
    UnpackFailure{"    SAab102 ", "Can't unpack '    SAab102 ' because this does not match a valid packed ID"},
    UnpackFailure{"    Pbb12   ", "Can't unpack '    Pbb12   ' because this does not match a valid packed ID"},
    UnpackFailure{"     A00 01 ", "Can't unpack '     A00 01 ' because this does not match a valid packed ID"},
    UnpackFailure{"     _EA0000", "Can't unpack '     _EA0000' because this does not match a valid packed ID"},
    UnpackFailure{"     abc-123456", "Can't unpack '     abc-123456' because this does not match a valid packed ID"},
    UnpackFailure{"            ", "Can't unpack '            ' because this does not match a valid packed ID"},
    UnpackFailure{"", "Can't unpack '' because this does not match a valid packed ID"},
    UnpackFailure{"     \u00e9     ", "Can't unpack '     \u00e9     ' because this does not match a valid packed ID"}));

}  // namespace
}  // namespace ades
