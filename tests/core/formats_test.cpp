/*
 * Table tests for format names. detect_format_text picks a format from the text and an optional
 * file name, normalize_target turns names a user writes into canonical targets, and
 * formats_compatible compares a selected target with a detected format. The tests also require
 * target_formats and format_aliases to agree. Each test walks a case table and reports a failure
 * by the case's label or input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/formats.hpp"

namespace vantiro {
namespace {

// One detection case: a label printed on failure, the text, the file name hint (empty when there
// is none) and the expected format name.
struct DetectionCase {
    const char* name;
    std::string text;
    std::string filename;
    std::string expected;
};

// A minimal PSV table with no version line; its header row has the column words permID and obsTime
// after pipes.
const std::string kPsvTable = "permID|obsTime|ra|dec\n433|2024-01-01T00:00:00Z|1|2\n";

TEST(DetectFormatText, FollowsTheRulesInOrder) {
    // Cases follow the rules in order. XML takes 2017 for version "2017" or "2017.1" and 2022
    // otherwise, and an ades root only counts within the first 500 characters. PSV needs a version
    // comment in that same window; without one, a name ending ".psv" in any case gives 2022 and
    // anything else leaves "ades-psv". Column words must be exact, whole, after a pipe and outside
    // COM lines. Everything else, empty text included, is obs80.
    const DetectionCase cases[] = {
        {"xml 2017 after blank lines", "\n\n  <?xml version=\"1.0\"?>\n<ades version=\"2017\"></ades>", "", "ades-xml-2017"},
        {"xml without version", "<ades><obsBlock/></ades>", "", "ades-xml-2022"},
        {"xml version 2017.1", "<ades version='2017.1'>", "", "ades-xml-2017"},
        {"xml version 1.0", "<ades version=\"1.0\">", "", "ades-xml-2022"},
        {"xml namespace prefix", "<a:ADES xmlns:a=\"urn:x\" VERSION = \"2017\">", "", "ades-xml-2017"},
        {"xml other root", "<?xml version=\"1.0\"?><root version=\"2017\"/>", "", "xml"},
        {"xml root beyond 500 characters", "<!--" + std::string(600, '-') + "--><ades version=\"2017\">", "", "xml"},
        {"xml root beyond 500 code points, not bytes",
         "<!--" + std::string(200, 'x') + [] {
             // Appends 240 two-byte UTF-8 characters, so the root starts after 4 + 200 + 240 = 444
             // code points but 684 bytes; it is found only because the limit counts code points.
             std::string s;
             for (int i = 0; i < 240; ++i) s += "\u00e9";
             return s;
         }() + "--><ades>",
         "", "ades-xml-2022"},
        {"xml without any element", "<!-- nothing -->", "", "xml"},
        {"psv version 2017", "# version=2017\n" + kPsvTable, "", "ades-psv-2017"},
        {"psv version with colon", "# Version: 2017\n" + kPsvTable, "", "ades-psv-2017"},
        {"psv version without separator", "#version 2022\n" + kPsvTable, "x.txt", "ades-psv-2022"},
        {"psv without version, .PSV", kPsvTable, "batch.PSV", "ades-psv-2022"},
        {"psv without version, path with .psv", kPsvTable, "some/dir.v1/batch.psv", "ades-psv-2022"},
        {"psv without version, .txt", kPsvTable, "batch.txt", "ades-psv"},
        {"psv without version, only dot first", kPsvTable, ".psv", "ades-psv"},
        {"psv without version, no name", kPsvTable, "", "ades-psv"},
        {"psv version beyond 500 characters", std::string(520, ' ') + "# version=2017\n" + kPsvTable, "", "ades-psv"},
        {"psv version 20171 is no version", "# version=20171\n" + kPsvTable, "", "ades-psv"},
        {"pipes without column words", "a|b|c\n", "", "obs80"},
        {"lower-case column word", "obstime|ra|dec\n", "", "obs80"},
        {"column word inside a longer word", "xobsTime|ra|dec\n", "", "obs80"},
        {"column word without pipe", "obsTime ra dec\n", "", "obs80"},
        {"obs80 comment quoting a psv table",
         "COD 695\nCOM permID|trkSub|obsTime|ra|dec\n"
         "     K24A01B  C2024 01 15.12345 10 00 00.00 +10 00 00.0          18.5 V      695\n",
         "", "obs80"},
        {"obs80 comment with pipes, column word elsewhere", "COM a|b|c\nobsTime\n", "", "obs80"},
        {"obs80 comment with a column word, pipes elsewhere", "COM obsTime\na|b\n", "", "obs80"},
        {"psv table after an obs80-like header line", "COM permID|x\n" + kPsvTable, "", "ades-psv"},
        {"psv header row starting with a keyword-like word", "CODE|obsTime|ra\n1|2|3\n", "", "ades-psv"},
        {"empty text", "", "", "obs80"},
        {"obs80 line", "     K24A01B  C2024 01 15.12345 10 00 00.00 +10 00 00.0          18.5 V      568\n", "", "obs80"},
    };
    for (const DetectionCase& c : cases) {
        // A failing case prints its label, since many cases share the same expected name.
        EXPECT_EQ(detect_format_text(c.text, c.filename), c.expected) << c.name;
    }
}

TEST(NormalizeTarget, LowerCasesTrimsAndResolvesAliases) {
    // Whitespace at either end, tabs and newlines included, is trimmed and case is folded. "xml",
    // "ades" and "ades-xml" resolve to the 2022 XML target, and "psv" and "ades-psv" to the 2022
    // PSV target. The 80-column names resolve to obs80, and an unknown name such as "Foo" passes
    // through lower-cased.
    const std::pair<std::string, std::string> cases[] = {
        {" MPC80 ", "obs80"},         {"Foo", "foo"},           {"xml", "ades-xml-2022"},
        {"ADES", "ades-xml-2022"},    {"ades-xml", "ades-xml-2022"}, {"psv", "ades-psv-2022"},
        {"ades-psv", "ades-psv-2022"}, {"mpc1992", "obs80"},     {"80col", "obs80"},
        {"80-Column", "obs80"},       {"ADES-PSV-2017", "ades-psv-2017"}, {"\tobs80\n", "obs80"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(normalize_target(input), expected) << input;
}

TEST(FormatsCompatible, ComparesNormalisedNamesAndLetsAnyPsvVersionReadUndeterminedPsv) {
    struct Case {
        std::string selected;
        std::string detected;
        bool expected;
    };
    // The selected name is normalised first, so "psv" means ades-psv-2022 and matches only that
    // version. An undetermined "ades-psv" is accepted by any PSV version, and a detected "xml" by
    // ades-xml-2022 but not by 2017.
    const Case cases[] = {
        {"psv", "ades-psv-2022", true},           {"psv", "ades-psv-2017", false},
        {"ades-psv-2017", "ades-psv", true},      {"ades-psv", "ades-psv", true},
        {"ades-xml-2022", "xml", true},           {"ades-xml-2017", "xml", false},
        {"mpc80", "obs80", true},                 {"obs80", "ades-psv", false},
        {"ADES-XML-2017", "ades-xml-2017", true}, {"ades-psv-2022", "ades-psv-2017", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formats_compatible(c.selected, c.detected), c.expected) << c.selected << " vs " << c.detected;
    }
}

TEST(FormatLists, EveryAliasNamesATargetFormat) {
    const auto targets = target_formats();
    // Asserting the count stops the test at once if a target is added or removed, before any alias
    // check runs.
    ASSERT_EQ(targets.size(), 5u);
    for (const FormatAlias& alias : format_aliases()) {
        // Each alias must name one of the targets and normalise to exactly that target, so the two
        // lists cannot drift apart.
        EXPECT_NE(std::find(targets.begin(), targets.end(), alias.format), targets.end()) << alias.alias;
        EXPECT_EQ(normalize_target(alias.alias), alias.format);
    }
}

}  // namespace
}  // namespace vantiro
