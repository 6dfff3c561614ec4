/*
 * Checks the text case functions against fixed outputs. casefold and the full to_upper and
 * to_lower mappings work on whole Unicode text, so a character may fold to several. The ascii_
 * helpers change and compare only ASCII letters. starts_with_icase compares case-folded forms, so
 * a prefix can match text of a different byte length.
 */
#include "text/case.hpp"

#include <gtest/gtest.h>

namespace vantiro::text {
namespace {

TEST(Casefold, FoldsFullUnicodeCase) {
    struct Case {
        std::string_view input, folded;
    };
    const Case cases[] = {
        {"", ""},
        {"MiXeD 123", "mixed 123"},
        {"Stra\xC3\x9F" "e", "strasse"},           // ß folds to ss
        {"STRASSE", "strasse"},
        {"\xCE\xA3\xCE\xB1\xCF\x82", "\xCF\x83\xCE\xB1\xCF\x83"},  // Σας -> σασ
        {"\xE2\x84\xAA", "k"},                     // KELVIN SIGN
        {"\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},  // Été
        {"A\xFF", "a\xEF\xBF\xBD"},               // malformed byte becomes U+FFFD
    };
    // Streaming c.input names the failing row, and the loop goes on so that every mismatching row
    // is reported.
    for (const Case& c : cases) EXPECT_EQ(casefold(c.input), c.folded) << c.input;
}

TEST(CaseMapping, UsesFullLocaleIndependentMappings) {
    EXPECT_EQ(to_upper("stra\xC3\x9F" "e"), "STRASSE");
    EXPECT_EQ(to_upper("istanbul"), "ISTANBUL");               // no Turkish dotted I
    EXPECT_EQ(to_lower("\xC3\x89T\xC3\x89"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(to_lower("\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"),     // ΟΔΟΣ -> οδος, final sigma
              "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82");
    EXPECT_EQ(to_lower("ABC def"), "abc def");
    EXPECT_EQ(to_upper(""), "");
}

TEST(AsciiCase, TouchesOnlyAsciiLetters) {
    EXPECT_EQ(ascii_lower("AbC-\xC3\x89"), "abc-\xC3\x89");
    EXPECT_TRUE(iequals_ascii("ObsContext", "OBSCONTEXT"));
    // A trailing space makes the lengths differ, so matching letters alone do not make the strings
    // equal.
    EXPECT_FALSE(iequals_ascii("obs", "obs "));
    EXPECT_FALSE(iequals_ascii("\xC3\xA9", "\xC3\x89"));
    EXPECT_FALSE(iequals_ascii("@", "`"));  // neighbours of the letter ranges
}

TEST(StartsWithIcase, ComparesCaseFoldedForms) {
    struct Case {
        std::string_view text, prefix;
        bool expected;
    };
    // Rows expecting true where prefix and text differ in bytes show that the comparison runs on
    // folded forms rather than byte by byte; an empty prefix matches.
    const Case cases[] = {
        {"COD 568", "cod", true},
        {"CO", "cod", false},
        {"anything", "", true},
        {"STRASSE Nord", "stra\xC3\x9F" "e", true},
        {"Stra\xC3\x9F" "e", "STRAS", true},
        {"\xE2\x84\xAA" "ey", "KE", true},          // Kelvin sign folds to k
        {"\xC5\xBFtart", "ST", true},               // long s folds to s
        {"\xC3\x89t\xC3\xA9 2024", "\xC3\xA9T\xC3\x89", true},
        {"\xC3\x89t\xC3\xA9", "ete", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(starts_with_icase(c.text, c.prefix), c.expected) << c.text << " / " << c.prefix;
    }
}

}  // namespace
}  // namespace vantiro::text
