// The streaming conversion against the whole-document route it replaces, and what it reports.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/blocks.hpp"
#include "core/blocks/merge.hpp"
#include "core/skipped_lines.hpp"
#include "model/normalize.hpp"
#include "support/merged_documents.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

// Reads every block as a document of its own, merges them and writes the whole document.
std::string whole_document_route(const std::string& text, std::string_view target) {
    // One parsed document per block, in text order.
    std::vector<AstrometryDocument> documents;
    // The format is resolved once for the whole text, and every block is parsed as that format.
    const std::string source = resolve_source_format(text);
    for (const std::string& block : split_ades_blocks(text)) documents.push_back(parse_text(block, source));
    // A single block is used as it is; several are merged into one document before normalising and
    // writing.
    AstrometryDocument merged = documents.size() == 1 ? std::move(documents.front()) : merge_documents(std::move(documents));
    normalize_document(merged);
    return write_document(merged, target);
}

// Two 80-column observation lines followed by COD and COM header lines, so headers that come last
// must still apply.
const std::string kObs80HeaderAfterObservations =
    "     K24A01B  C2024 01 15.43090 10 00 00.00 +20 00 00.0          18.5 V      568\n"
    "     K24A01B  C2024 01 15.44090 10 00 01.00 +20 00 01.0          18.4 V      \n"
    "COD F51\n"
    "COM a comment after the observations\n";

// Two blocks: the second repeats an observation of the first, names another observatory, has a
// row without station, a field beyond the compact ones and a radar table.
const std::string kPsvTwoBlocks =
    "# version=2022\n"
    "# observatory\n"
    "! mpcCode 568\n"
    "permID|obsTime|ra|dec|stn|mag|band\n"
    "433|2024-01-15T10:20:30Z|10|20|568|18.5|V\n"
    "433|2024-01-15T10:30:30Z|10.1|20.1|568|18.4|V\n"
    "# observatory\n"
    "! mpcCode F51\n"
    "# observers\n"
    "! name A. Observer\n"
    "permID|obsTime|ra|dec|stn|mag|band|obsSubID\n"
    "433|2024-01-15T10:20:30Z|10|20|568|18.5|V|\n"
    "1|2024-01-16T10:20:30Z|11|21||17.0|G|sub-1\n"
    "permID|obsTime|trx|rcv|delay|rmsDelay|com|frq|ref|stn\n"
    "1566|2024-01-17T00:00:00Z|-14|-14|1.234|0.1|0|8560|Y1234|-14\n";

// One XML document of two obsBlock elements. The second repeats the first block's observation
// under another observatory, adds software context and an observation with provID only.
const std::string kXmlTwoBlocks =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<ades version=\"2022\">\n"
    "  <obsBlock>\n"
    "    <obsContext><observatory><mpcCode>568</mpcCode></observatory></obsContext>\n"
    "    <obsData>\n"
    "      <optical><permID>433</permID><obsTime>2024-01-15T10:20:30Z</obsTime><ra>10</ra><dec>20</dec>"
    "<stn>568</stn><astCat>Gaia3</astCat></optical>\n"
    "    </obsData>\n"
    "  </obsBlock>\n"
    "  <obsBlock>\n"
    "    <obsContext><observatory><mpcCode>F51</mpcCode></observatory>"
    "<software><astrometry>tool 1</astrometry></software></obsContext>\n"
    "    <obsData>\n"
    "      <optical><permID>433</permID><obsTime>2024-01-15T10:20:30Z</obsTime><ra>10</ra><dec>20</dec>"
    "<stn>568</stn><astCat>Gaia3</astCat></optical>\n"
    "      <optical><provID>2024 AB</provID><obsTime>2024-01-16T10:20:30Z</obsTime><ra>11</ra><dec>21</dec>"
    "<astCat>Gaia3</astCat></optical>\n"
    "    </obsData>\n"
    "  </obsBlock>\n"
    "</ades>\n";

// The same blocks with a document type declared after a comment, and as two documents in a row
// (a text the XML parser refuses, whose documents are cut out and merged).
const std::string kXmlWithDocumentType =
    "<?xml version=\"1.0\"?>\n<!-- <ades> -->\n<!DOCTYPE ades [<!ENTITY site \"F51\">]>\n" +
    kXmlTwoBlocks.substr(kXmlTwoBlocks.find("<ades"));
// Two complete XML documents, declarations included, one after the other.
const std::string kXmlTwoDocuments = kXmlTwoBlocks + kXmlTwoBlocks;

TEST(StreamingConversion, WritesWhatTheWholeDocumentRouteWrites) {
    // Each input is converted to each of the five targets both by convert_text and by the
    // block-by-block route, and the two texts must match exactly.
    const std::vector<std::string_view> targets{"obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017",
                                                "ades-psv-2022"};
    for (const std::string* input :
         {&kObs80HeaderAfterObservations, &kPsvTwoBlocks, &kXmlTwoBlocks, &kXmlWithDocumentType, &kXmlTwoDocuments}) {
        for (const std::string_view target : targets) {
            EXPECT_EQ(convert_text(*input, target), whole_document_route(*input, target))
                << target << " from\n" << *input;
        }
    }
}

TEST(StreamingConversion, HeaderLinesAfterTheObservationsStillHead) {
    // The COD line after the observations still sets the observatory, and the COM text is written
    // ahead of the first optical element.
    const std::string xml = convert_text(kObs80HeaderAfterObservations, "ades-xml-2022");
    EXPECT_NE(xml.find("<mpcCode>F51</mpcCode>"), std::string::npos);
    EXPECT_LT(xml.find("<line>a comment after the observations</line>"), xml.find("<optical>"));
}

TEST(StreamingConversion, NumbersSkippedLinesAsLinesOfTheWholeInput) {
    const std::string psv =
        "# version=2022\n"
        "# observatory\n"
        "! mpcCode 568\n"
        "permID|obsTime|ra|dec|stn\n"
        "433|2024-01-15T10:20:30Z|10|20|568\n"
        "# observatory\n"
        "! mpcCode F51\n"
        "permID|obsTime|ra|dec|stn\n"
        "no columns here\n"
        "1|2024-01-16T10:20:30Z|11|21|F51\n";
    // The text must split into two blocks, or the numbering would not be tested across a block
    // boundary.
    ASSERT_EQ(count_ades_blocks(psv), 2u);
    for (const std::string_view mode : {"merge", "separate"}) {
        SkippedLines skipped;
        convert_text(psv, "obs80", {}, {}, mode, true, nullptr, &skipped);
        // A merge also reports the second observatory code, which the merged block cannot hold.
        ASSERT_EQ(skipped.size(), mode == "merge" ? 2u : 1u) << mode;
        // In either mode the unreadable line is the last entry.
        EXPECT_EQ(skipped.back().line_number, 9u) << mode;
        EXPECT_EQ(skipped.back().text, "no columns here") << mode;
    }

    const std::string xml =
        "<ades version=\"2022\">\n"
        "<obsBlock><obsContext><observatory><mpcCode>568</mpcCode></observatory></obsContext>\n"
        "<obsData>\n"
        "<optical><permID>433</permID><obsTime>2024-01-15T10:20:30Z</obsTime><ra>10</ra><dec>20</dec></optical>\n"
        "<occultation><permID>433</permID></occultation>\n"
        "</obsData></obsBlock>\n"
        "</ades>\n";
    SkippedLines skipped;
    convert_text(xml, "obs80", {}, {}, "merge", true, nullptr, &skipped);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].line_number, 5u);
    EXPECT_EQ(skipped[0].reason, "Skipped unsupported ADES observation types: occultation");

    const std::string two_obs_blocks =
        "<ades version=\"2022\">\n"
        "<obsBlock><obsContext><observatory><mpcCode>568</mpcCode></observatory></obsContext>\n"
        "<obsData>\n"
        "<optical><permID>433</permID><obsTime>2024-01-15T10:20:30Z</obsTime><ra>10</ra><dec>20</dec></optical>\n"
        "</obsData></obsBlock>\n"
        "<obsBlock><obsContext><observatory><mpcCode>F51</mpcCode></observatory></obsContext>\n"
        "<obsData>\n"
        "<optical><permID>1</permID><obsTime>2024-01-16T10:20:30Z</obsTime><ra>11</ra><dec>21</dec></optical>\n"
        "<occultation><permID>433</permID></occultation>\n"
        "</obsData></obsBlock>\n"
        "</ades>\n";
    for (const std::string_view mode : {"merge", "separate"}) {
        SkippedLines in_blocks;
        const std::string obs80 = convert_text(two_obs_blocks, "obs80", {}, {}, mode, true, nullptr, &in_blocks);
        // A merge also reports the second block's observatory, which its one context cannot hold.
        const bool merged = mode == "merge";
        ASSERT_EQ(in_blocks.size(), merged ? 2u : 1u) << mode;
        if (merged) {
            EXPECT_TRUE(in_blocks[0].reason.starts_with(kContextNotHeld)) << in_blocks[0].reason;
        }
        EXPECT_EQ(in_blocks.back().line_number, 9u) << mode;
        // Each block's observation keeps its block's observatory.
        EXPECT_NE(obs80.find("00433"), std::string::npos) << mode;
        // Both optical observations become 80-column lines in either mode.
        EXPECT_EQ(parse_text(obs80, "obs80").observations.size(), 2u) << mode;
    }
}

TEST(StreamingConversion, ReportsWhatTheTargetCannotHold) {
    const std::string psv =
        "# version=2022\n"
        "permID|obsTime|ra|dec|stn|obsSubID\n"
        "433|2024-01-15T10:20:30Z|10|20|568|\n"
        "433||10.5|20.5|568|\n"
        "1|2024-01-16T10:20:30Z|11|21|568|sub-1\n"
        "2|2024-01-16T10:30:30Z|12|22|568|sub-2\n";

    SkippedLines skipped;
    const std::string obs80 = convert_text(psv, "obs80", {}, {}, "merge", true, nullptr, &skipped);
    // Three of the four rows become 80-column lines. Only the undated row is dropped and reported,
    // with its permID as text, and obsSubID is not reported for this target.
    EXPECT_EQ(parse_text(obs80, "obs80").observations.size(), 3u);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].line_number, 4u);
    EXPECT_EQ(skipped[0].reason, "observation without obsTime left out: an 80-column line needs a date");
    EXPECT_EQ(skipped[0].text, "433");

    for (const std::string_view target : {"ades-xml-2017", "ades-psv-2017"}) {
        SkippedLines changed;
        const std::string written = convert_text(psv, target, {}, {}, "merge", true, nullptr, &changed);
        // For 2017 targets both obsSubID values are dropped from the output.
        EXPECT_EQ(written.find("sub-1"), std::string::npos) << target;
        EXPECT_EQ(written.find("sub-2"), std::string::npos) << target;
        // One entry for the field, counting its observations, the first as the example.
        ASSERT_EQ(changed.size(), 1u) << target;
        EXPECT_EQ(changed[0].line_number, 5u) << target;
        EXPECT_EQ(changed[0].count, 2u) << target;
        EXPECT_EQ(changed[0].reason, "field obsSubID left out (ADES 2017 has no such field): sub-1 of 1") << target;
        // summarize_skipped_lines groups entries by reason, and the description gives the count,
        // the reason and the first example with its line.
        EXPECT_EQ(describe_skipped_kind(summarize_skipped_lines(changed).front()),
                  "2 lines: field obsSubID left out (ADES 2017 has no such field) (first: line 5: sub-1 of 1)")
            << target;
    }
    SkippedLines none;
    // ADES XML 2022 can hold every row, the undated one included, so nothing is reported.
    convert_text(psv, "ades-xml-2022", {}, {}, "merge", true, nullptr, &none);
    EXPECT_TRUE(none.empty());
}

// An observation whose 80-column lines would not read back as it is left out and reported with
// the printer's reason, not written as a compact line that loses the observer's position.
TEST(StreamingConversion, LeavesOutWhatNoEightyColumnLineHolds) {
    const std::string psv =
        "# version=2022\n"
        "provID|obsTime|ra|dec|stn|sys|ctr|pos1|pos2|pos3\n"
        "2024 AA|2024-01-15T10:20:30Z|10|20|C51|ICRF_KM|399|4512.3x45|-3961.258|3297.111\n"
        "2024 AA|2024-01-15T10:30:30Z|10|20|C51|FK4|399|4512.3|-3961.258|3297.111\n"
        "2024 AA|2024-01-15T10:40:30Z|1x|20|C51||||\n"
        "2024 AA|2024-01-15T10:50:30Z|11|21|C51|ICRF_KM|399|4512.3|-3961.258|3297.111\n"
        "2024 AA|1012-01-15T10:50:30Z|11|21|C51|ICRF_KM|399|4512.3|-3961.258|3297.111\n"
        "permID|obsTime|trx|rcv|delay|rmsDelay|com|frq|ref|stn|notes\n"
        "1566|2024-01-17T00:00:00Z|-14|-14|12x34|0.1|0|8560|Y1234|-14|\n"
        "1566|2024-01-18T00:00:00Z|-14|-14|1234|0.1|0|8560|Y1234|-14|:\n";
    SkippedLines skipped;
    const std::string obs80 = convert_text(psv, "obs80", {}, {}, "merge", true, nullptr, &skipped);
    // The radar observation whose note column 14 cannot hold is written without it.
    EXPECT_EQ(parse_text(obs80, "obs80").observations.size(), 2u);
    // The reason shared by every observation the printer refuses; the text in parentheses carries
    // the printer's own message.
    constexpr std::string_view kRefused =
        "observation the 80-column line printer refuses left out: its lines would not read back as it";
    const std::vector<std::pair<std::string, std::string>> expected{
        {"PSV values of ra or dec that are no number left out: ra 1x",
         "2024 AA|2024-01-15T10:40:30Z|1x|20|C51||||"},
        {std::string(kRefused), "2024 AA (pos1 '4512.3x45' is no number)"},
        {std::string(kRefused), "2024 AA (Illegal sys FK4 for MPC 80-Col)"},
        {"observation without ra or dec left out: an 80-column line needs a position", "2024 AA"},
        {"observation dated before 1600 left out: an 80-column date reads the years from 1600 on", "2024 AA"},
        {std::string(kRefused), "1566 (delay '12x34' is no number)"},
        {"field notes left out (column 14 of an 80-column radar line holds one note code): : of 1566", ""},
    };
    std::vector<std::pair<std::string, std::string>> reported;
    for (const SkippedLine& line : skipped) reported.emplace_back(line.reason, line.text);
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(describe_skipped_kind(summarize_skipped_lines(skipped)[1]),
              "3 lines: observation the 80-column line printer refuses left out (first: line 3: 2024 AA (pos1 "
              "'4512.3x45' is no number))");
}

}  // namespace
}  // namespace vantiro
