/*
 * Tests of applyPaddingAndJustification, which lays a string out in a field by justification code
 * L, R, C or D and a decimal-point column. It returns the text together with its final width and
 * decimal column. Each PaddingCase lists the inputs and the three expected outputs, and a separate
 * test checks the messages of refused inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "reference/AdesError.hpp"
#include "reference/adesutility/adesutility_padding.hpp"

namespace ades {
namespace {

// s, l, jtype and dpos are the inputs; text, width and decimalColumn are the expected PaddedText.
struct PaddingCase {
    const char* s;
    int l;
    const char* jtype;
    int dpos;
    const char* text;
    int width;
    int decimalColumn;
};

void PrintTo(const PaddingCase& c, std::ostream* out) {
    *out << "(\"" << c.s << "\", " << c.l << ", " << c.jtype << ", " << c.dpos << ")";
}

class ApplyPadding : public testing::TestWithParam<PaddingCase> {};

TEST_P(ApplyPadding, LaysOutTheText) {
    const PaddingCase& c = GetParam();
    const PaddedText padded = applyPaddingAndJustification(c.s, c.l, c.jtype, c.dpos);
    EXPECT_EQ(padded.text, c.text);
    EXPECT_EQ(padded.width, c.width);
    EXPECT_EQ(padded.decimalColumn, c.decimalColumn);
}

// Text longer than l is never cut, and width grows to fit it. Centring puts the odd blank on the
// right, so 'abc' in 6 becomes ' abc  '. L passes dpos through as decimalColumn, and width counts
// characters, not UTF-8 bytes.
INSTANTIATE_TEST_SUITE_P(LeftRightCentre, ApplyPadding, testing::Values(
    PaddingCase{"abc", 6, "L", 0, "abc   ", 6, 0},
    PaddingCase{"abc", 6, "R", 0, "   abc", 6, 0},
    PaddingCase{"abc", 7, "C", 0, "  abc  ", 7, 0},
    PaddingCase{"abc", 6, "C", 0, " abc  ", 6, 0},
    PaddingCase{"abcdefgh", 6, "R", 0, "abcdefgh", 8, 0},
    PaddingCase{"abcdefgh", 5, "C", 0, "abcdefgh", 8, 0},
    PaddingCase{"abc", 6, "L", 4, "abc   ", 6, 4},
    PaddingCase{"\u00e9t\u00e9", 5, "R", 0, "  \u00e9t\u00e9", 5, 0}));  // widths count characters

// D puts the decimal point in 1-based column dpos, so '9.25' with dpos 3 becomes ' 9.25'. A number
// without a point is placed as if the point followed it. A long integer part moves the column
// right ('123' gives 4), and dpos 0 takes the column from the string ('12.5' gives 3).
INSTANTIATE_TEST_SUITE_P(Decimal, ApplyPadding, testing::Values(
    PaddingCase{"17.", 5, "D", 3, "17.  ", 5, 3},
    PaddingCase{"", 5, "D", 3, "     ", 5, 3},
    PaddingCase{".5", 5, "D", 3, "  .5 ", 5, 3},
    PaddingCase{"1234.5", 5, "D", 3, "1234.5", 6, 5},
    PaddingCase{"12.3456", 5, "D", 3, "12.3456", 7, 3},
    PaddingCase{"12.5", 8, "D", 0, "12.5    ", 8, 3},
    PaddingCase{"17.5", 5, "D", 3, "17.5 ", 5, 3},
    PaddingCase{"9.25", 5, "D", 3, " 9.25", 5, 3},
    PaddingCase{"17", 5, "D", 3, "17   ", 5, 3},
    PaddingCase{"123", 5, "D", 3, "123  ", 5, 4},
    PaddingCase{"32.3", 9, "D", 5, "  32.3   ", 9, 5}));

// A second point, a negative dpos with D, and an unknown or empty code are all refused. A negative
// dpos is reported as an illegal justification.
TEST(ApplyPaddingFailure, RefusesBadRequests) {
    const struct {
        const char* s;
        const char* jtype;
        int dpos;
        const char* message;
    } cases[] = {
        {"1.2.3", "D", 3, "Illegal string 1.2.3 for decimal value"},
        {"1", "D", -1, "Illegal justification string D"},
        {"1", "X", 0, "Illegal justification string X"},
        {"1", "", 0, "Illegal justification string "},
    };
    for (const auto& c : cases) {
        try {
            applyPaddingAndJustification(c.s, 5, c.jtype, c.dpos);
            ADD_FAILURE() << c.message;
        } catch (const AdesError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace ades
