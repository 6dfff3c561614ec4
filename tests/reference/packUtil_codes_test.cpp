/*
 * Checks the code tables, character sets and station list that packUtil exposes, and the packers
 * and unpackers of reference, program-code, signed and implicit-decimal fields, by comparing fixed
 * inputs with exact outputs or exact AdesError texts. The TESTs share no state. The reference
 * tests pass a stream that collects trace lines from unpackRef. The round-trip test feeds packRef
 * output straight back into unpackRef.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"

namespace ades {
namespace {

TEST(CodeTables, AreTwoWayMapsWithDistinctEntries) {
    // Each table must have distinct codes and distinct names, checked as set sizes equal to the
    // entry count, so that lookup in either direction is unambiguous.
    for (const CodeTable* table : {&codeDict, &catCodes}) {
        std::set<std::string_view> codes;
        std::set<std::string_view> names;
        for (const CodeName& entry : table->entries()) {
            codes.insert(entry.code);
            names.insert(entry.name);
        }
        EXPECT_EQ(codes.size(), table->entries().size());
        EXPECT_EQ(names.size(), table->entries().size());
    }
    EXPECT_EQ(catalogueCodes.size(), 60u);
    // Names may differ only in letter case, as for the codes "P" and " ", so lookups compare
    // exactly.
    EXPECT_EQ(codeDict.find("P"), "PHo");
    EXPECT_EQ(codeDict.find(" "), "PHO");
    EXPECT_EQ(codeDict.find("c"), "ccd");
    EXPECT_EQ(reverseCodeDict.find("VID"), "n");
    EXPECT_EQ(codeDict.find("X"), std::nullopt);
    EXPECT_EQ(catCodes.find("V"), "Gaia2");
    EXPECT_EQ(catCodes.find(" "), "UNK");
    EXPECT_EQ(rCatCodes.find("UCAC4"), "q");
    EXPECT_EQ(rCatCodes.find("Gaia_2016"), "6");
    // rCatCodes is keyed by name, so the code "V" is not found there; find reports a missing key
    // as std::nullopt, while at throws AdesError instead.
    EXPECT_EQ(rCatCodes.find("V"), std::nullopt);
    EXPECT_THROW(rCatCodes.at("nonsense"), AdesError);
}

TEST(CharacterSets, HoldTheCodesOfColumns14And15) {
    // Indices 10 to 41 hold punctuation; with '0' at index 0 and '9' at 9, as the packProgID
    // checks below show, the capital letters start at index 42.
    EXPECT_EQ(programCodesArray.size(), 94u);
    EXPECT_EQ(programCodesArray.substr(10, 15), "!\"#$%&'()*+,-./");
    EXPECT_EQ(programCodesArray.substr(25, 10), "[\\]^_`{|}~");
    EXPECT_EQ(programCodesArray.substr(35, 7), ":;<=>?@");
    // A blank is valid in the column but is kept out of programCodesArray, which lists only codes
    // that packProgID accepts.
    EXPECT_EQ(validProgramCodes, " " + std::string(programCodesArray));
    for (const char c : std::string_view("lnqx")) {
        EXPECT_FALSE(isCharacterOf(std::string(1, c), validNotes)) << c;
    }
    EXPECT_TRUE(isCharacterOf(" ", validNotes));
    EXPECT_FALSE(isCharacterOf("0", validNotes));
    // isCharacterOf accepts only a text of exactly one character that is in the set, so empty and
    // two-character texts fail even when their characters are members.
    EXPECT_FALSE(isCharacterOf("", validNotes));
    EXPECT_FALSE(isCharacterOf("AB", validNotes));
    EXPECT_TRUE(isCharacterOf("x", validCodes));
    // A single non-ASCII character, two bytes in UTF-8, is rejected.
    EXPECT_FALSE(isCharacterOf("\u00e9", validCodes));
}

TEST(ProgramCodeSites, Hold113SortedStations) {
    // Sorted with no equal neighbours means every station appears once, in ascending order.
    EXPECT_TRUE(std::is_sorted(programCodeSites.begin(), programCodeSites.end()));
    EXPECT_EQ(std::adjacent_find(programCodeSites.begin(), programCodeSites.end()), programCodeSites.end());
    for (const std::string_view station : {"010", "Z84", "249", "C49", "C50", "G96", "W98"}) {
        EXPECT_TRUE(isProgramCodeSite(station)) << station;
    }
    // Lookup is exact: an empty code and "G9", a prefix of the listed "G96", both fail.
    for (const std::string_view station : {"500", "C51", "", "G9"}) {
        EXPECT_FALSE(isProgramCodeSite(station)) << station;
    }
}

TEST(PackRef, PacksMpcAndMpsReferences) {
    // Worked numbers: MPC numbers up to 99999 are zero-padded to five digits, 100000 to 109999
    // become '@' plus the last four digits, and from 110000 on '#' plus four radix-62 digits of n
    // - 110000. So 200000 gives 90000 in radix 62 ("0NPc", see Radix62 in the pack tests), and
    // 14886336 = 110000 + 62^4 wraps to "#0000".
    const std::pair<const char*, const char*> cases[] = {
        {"MPC 12345", "12345"},    {"MPC 123", "00123"},      {"MPC 99999", "99999"},
        {"MPC 100000", "@0000"},   {"MPC 109999", "@9999"},   {"MPC 110000", "#0000"},
        {"MPC 200000", "#0NPc"},   {"MPC 14886335", "#zzzz"}, {"MPC 14886336", "#0000"},
        {"MPS 1", "a0001"},        {"MPS 9999", "a9999"},     {"MPS 123456", "m3456"},
        {"MPS 259999", "z9999"},   {"MPS 260000", "~0000"},   {"MPS 15036335", "~zzzz"},
        {" ", "     "},            {"AJ123", "AJ123"},        {"A long ref text", " text"},
        {"MPEC 2014-A01", "4-A01"}, {"x", "x    "},           {"MPC\t\u0661\u0662", "00012"},
    };
    // MPS numbers put a lowercase letter for the ten-thousands, 'a' for 0 through 'z' for 25, then
    // '~' plus radix 62 of n - 260000. Other texts keep their last five characters or are
    // blank-padded to five. After MPC the number may follow any white space and use digits of
    // other scripts, as the tab and Arabic-Indic case shows.
    for (const auto& [ref, packed] : cases) {
        EXPECT_EQ(packRef(ref), packed) << ref;
    }
    // A missing, non-numeric, fractional or negative number after MPC or MPS throws rather than
    // falling through to the five-character rule.
    for (const char* bad : {"MPC", "MPC x12", "MPS 1.5", "MPC -5", "MPS -5"}) {
        EXPECT_THROW(packRef(bad), AdesError) << bad;
    }
}

TEST(UnpackRef, UnpacksPackedReferences) {
    // An empty expected text marks an input that must throw; the empty packed text itself unpacks
    // to empty. Unpacked MPC and MPS forms carry two blanks before the number, and texts that are
    // not a packed number, such as " 0123" or "J1234", come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"12345", "MPC  12345"},  {"00123", "MPC  123"},     {" 0123", " 0123"},       {"0 123", ""},
        {"@0000", "MPC  100000"}, {"@9999", "MPC  109999"},  {"a0001", "MPS  1"},      {"m3456", "MPS  123456"},
        {"z9999", "MPS  259999"}, {"~0000", "MPS  260000"},  {"~zzzz", "MPS  15036335"}, {"J1234", "J1234"},
        {"     ", "     "},       {"", ""},
    };
    for (const auto& [packed, ref] : cases) {
        std::ostringstream trace;
        if (std::string_view(ref).empty() && !std::string_view(packed).empty()) {
            EXPECT_THROW(unpackRef(packed, trace), AdesError) << packed;
        } else {
            EXPECT_EQ(unpackRef(packed, trace), ref) << packed;
            // Plain and '@' forms write nothing to the trace stream.
            EXPECT_EQ(trace.str(), "");
        }
    }
    std::ostringstream trace;
    // The '#' form logs one line showing the reference with '~' in place of '#'. trace is not
    // cleared afterwards, so later calls append to it.
    EXPECT_EQ(unpackRef("#0000", trace), "MPC  110000");
    EXPECT_EQ(trace.str(), "packedref =  ~0000\n");
    EXPECT_EQ(unpackRef("#0NPc", trace), "MPC  200000");
    // A non-digit after '@', a letter or '#', or a radix-62 part shorter than four characters,
    // throws AdesError.
    for (const char* bad : {"@12x4", "a12.4", "#00-0", "~00"}) {
        EXPECT_THROW(unpackRef(bad, trace), AdesError) << bad;
    }
}

TEST(ReferenceRoundTrip, EveryPackedFormUnpacksToTheSameNumber) {
    std::ostringstream trace;
    // The values cover zero and each band edge: the last five-digit number, both ends of the '@'
    // band, the start of the '#' band and the largest MPC number it can hold.
    for (long n : {0L, 1L, 99'999L, 100'000L, 109'999L, 110'000L, 1'234'567L, 14'886'335L}) {
        const std::string ref = "MPC  " + std::to_string(n);
        EXPECT_EQ(unpackRef(packRef(ref), trace), ref);
    }
    // MPS edges: both ends of the 'a' band, the start of the next letter, the end of the 'z' band,
    // and the first and largest values of the '~' band.
    for (long n : {1L, 9'999L, 10'000L, 259'999L, 260'000L, 15'036'335L}) {
        const std::string ref = "MPS  " + std::to_string(n);
        EXPECT_EQ(unpackRef(packRef(ref), trace), ref);
    }
}

TEST(ProgramCodes, EveryCodePacksAndUnpacks) {
    // Each packed code is two radix-62 digits of the character's index in programCodesArray. For
    // example, "A" at index 42 gives "0g" ('g' being 42), "Z" at 67 = 62 + 5 gives "15", and "z"
    // at 93 = 62 + 31 gives "1V".
    for (const char c : programCodesArray) {
        const std::string packed = packProgID(std::string(1, c));
        ASSERT_EQ(packed.size(), 2u);
        EXPECT_EQ(unpackProgID(packed), c) << packed;
    }
    EXPECT_EQ(packProgID("0"), "00");
    EXPECT_EQ(packProgID("9"), "09");
    EXPECT_EQ(packProgID("!"), "0A");
    EXPECT_EQ(packProgID("A"), "0g");
    EXPECT_EQ(packProgID("Z"), "15");
    EXPECT_EQ(packProgID("a"), "16");
    EXPECT_EQ(packProgID("z"), "1V");
    // Indices past the end unpack to a blank rather than throwing; "1W" is 62 + 32 = 94, one past
    // the last index, and "Z0" is far beyond.
    EXPECT_EQ(unpackProgID("1W"), ' ');
    EXPECT_EQ(unpackProgID("Z0"), ' ');
}

TEST(ProgramCodes, RefuseWhatIsNotAProgramCode) {
    // Each action must throw AdesError with exactly this text; an action that returns normally
    // records the expected text as a failure. A blank is refused even though the column allows it,
    // and a packed ID must be two radix-62 digits.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { packProgID(" "); }, "Illegal program code ' '"},
        {[] { packProgID("AB"); }, "Illegal program code 'AB'"},
        {[] { packProgID(""); }, "Illegal program code ''"},
        {[] { packProgID("\u00e9"); }, "Illegal program code '\u00e9'"},
        {[] { unpackProgID("1"); }, "Illegal packed prog ID '1' in xml"},
        {[] { unpackProgID("0-"); }, "Illegal packed prog ID '0-' in xml"},
    };
    for (const auto& [action, message] : cases) {
        try {
            action();
            ADD_FAILURE() << message;
        } catch (const AdesError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(SignedFields, PackAndUnpack) {
    // packSigned keeps a sign if one is given and drops every blank, whether leading, between sign
    // and digits, or trailing; empty input throws.
    EXPECT_EQ(packSigned("+   0.32"), "+0.32");
    EXPECT_EQ(packSigned("-  12.5  "), "-12.5");
    EXPECT_EQ(packSigned("   42.1"), "42.1");
    EXPECT_EQ(packSigned(" 0.5"), "0.5");
    EXPECT_THROW(packSigned(""), AdesError);

    // The third argument is the one-based column of the decimal point in a field as wide as the
    // second: in "+  32.3   " the point is the sixth of ten characters. A missing sign becomes
    // '+', and blank or empty input gives a blank field of full width.
    EXPECT_EQ(unPackSigned("+32.3", 10, 6), "+  32.3   ");
    EXPECT_EQ(unPackSigned("32.3", 10, 6), "+  32.3   ");
    EXPECT_EQ(unPackSigned("+6371.0001", 11, 7), "+ 6371.0001");
    EXPECT_EQ(unPackSigned("-0.0012345", 11, 3), "-0.0012345 ");
    EXPECT_EQ(unPackSigned("               ", 16, 12), "                ");
    EXPECT_EQ(unPackSigned("", 5, 3), "     ");
    EXPECT_EQ(unPackSigned("+12345678.5", 11, 7), "+12345678.5");  // too long: the caller cuts
    // Packing then unpacking at width 11 with the point in column 6 restores each raw field.
    for (const char* raw : {"+   0.32   ", "-6371.0001 ", "+  32.3    "}) {
        EXPECT_EQ(unPackSigned(packSigned(raw), 11, 6).substr(0, 11), raw) << raw;
    }
}

TEST(ImplicitDecimal, PadsAndRounds) {
    // The value is rounded and right-justified, but the width is only a minimum: "12345.600" is
    // wider than 6 and comes back whole. Text that is not a number throws.
    EXPECT_EQ(packImplicitDecimal("3.14159", 6, 3), " 3.142");
    EXPECT_EQ(packImplicitDecimal("2.675", 5, 3), " 2.67");  // from the double 2.67499999...
    EXPECT_EQ(packImplicitDecimal("12345.6", 6, 3), "12345.600");
    EXPECT_THROW(packImplicitDecimal("abc", 6, 3), AdesError);
    // For this input the unpacker returns the text unchanged.
    EXPECT_EQ(unpackImplicitDecimal(" 3142", 3), " 3142");
}

}  // namespace
}  // namespace ades
