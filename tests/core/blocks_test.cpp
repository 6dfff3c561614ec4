/*
 * Checks how ADES input text is cut into blocks, how the blocks' observations and headers are
 * merged, and how convert_text uses both. XML is cut at each obsBlock directly under an ADES root,
 * and each piece is re-wrapped in that root's start and end tags, led by any DOCTYPE from the
 * prolog. Whole documents written one after another are cut apart as they stand. PSV starts a new
 * block at a header line that follows data lines. DuplicateObservations and merge_documents drop
 * repeated observations, and merge_documents combines the headers. In "merge" mode convert_text
 * joins the blocks into one document; in "separate" mode it converts and writes each block alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/blocks/ades_documents.hpp"
#include "core/blocks/merge.hpp"
#include "core/blocks/psv_blocks.hpp"
#include "core/errors.hpp"
#include "support/merged_documents.hpp"
#include "support/named_conversions.hpp"
#include "text/regex.hpp"

namespace vantiro {
namespace {

// Builds one minimal obsBlock holding a single optical record whose mpcCode and stn both carry
// code, with ra and dec fixed at 1 and 2. For example, prefix "a" gives
// "<a:obsBlock><a:obsContext>...", while an empty prefix gives unprefixed tags.
std::string obs_block(const std::string& prefix, const std::string& code) {
    // The colon is added only for a non-empty prefix, so "" yields "<obsBlock>" rather than
    // "<:obsBlock>".
    const std::string p = prefix.empty() ? "" : prefix + ":";
    return "<" + p + "obsBlock><" + p + "obsContext><" + p + "observatory><" + p + "mpcCode>" + code + "</" + p +
           "mpcCode></" + p + "observatory></" + p + "obsContext><" + p + "obsData><" + p + "optical><" + p +
           "stn>" + code + "</" + p + "stn><" + p + "ra>1</" + p + "ra><" + p + "dec>2</" + p + "dec></" + p +
           "optical></" + p + "obsData></" + p + "obsBlock>";
}

TEST(XmlBlocks, CutsEveryObsBlockIntoADocumentOfItsOwn) {
    const std::string text = "<?xml version=\"1.0\"?>\n<!-- three sites -->\n"
                             "<a:ades xmlns:a=\"urn:ades\" version=\"2017\">\n  " +
                             obs_block("a", "568") + "\n  <a:extra>dropped</a:extra>\n  " + obs_block("a", "691") +
                             obs_block("a", "G96") + "\n</a:ades>\n";
    // Only obsBlock children count, so the extra sibling element does not raise the count above
    // three.
    EXPECT_EQ(count_ades_blocks(text), 3u);
    const std::vector<std::string> blocks = split_ades_blocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    // A cut block is the root start tag copied as written, with its prefix, xmlns binding and
    // version, then the block, then the prefixed end tag, all with no whitespace between them.
    EXPECT_EQ(blocks[1], "<a:ades xmlns:a=\"urn:ades\" version=\"2017\">" + obs_block("a", "691") + "</a:ades>");

    const char* codes[] = {"568", "691", "G96"};
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        // Each piece must parse on its own. It can only do so because the copied root keeps
        // version="2017" and the binding for prefix "a".
        const AstrometryDocument document = parse_ades_xml(blocks[index]);
        EXPECT_EQ(document.ades_version, AdesVersion::V2017);
        EXPECT_EQ(document.header.mpc_code, codes[index]);
        EXPECT_EQ(document.observations.size(), 1u);
    }
}

TEST(XmlBlocks, CarriesTheDocumentTypeDeclarationIntoEveryBlock) {
    // The internal subset declares the entities that the blocks use as station codes. A block cut
    // without this subset could not resolve them.
    const std::string doctype = "<!DOCTYPE ades [\n  <!ENTITY site \"568\">\n  <!ENTITY other \"691\">\n]>";
    const std::string text = "<?xml version=\"1.0\"?>\n<!-- sites -->\n" + doctype + "\n<ades version=\"2022\">" +
                             obs_block("", "&site;") + obs_block("", "&other;") + "</ades>\n";
    const std::vector<std::string> blocks = split_ades_blocks(text);
    ASSERT_EQ(blocks.size(), 2u);
    // The first piece starts with the DOCTYPE, then a newline, then the root start tag. The XML
    // declaration and the comment before the DOCTYPE are not carried over.
    EXPECT_EQ(blocks[0], doctype + "\n<ades version=\"2022\">" + obs_block("", "&site;") + "</ades>");
    // The second piece resolves &other; through its own copy of the DOCTYPE, so the parsed code is
    // the entity's value "691".
    EXPECT_EQ(parse_ades_xml(blocks[1]).header.mpc_code, "691");

    // Both block modes must resolve the entities. "! mpcCode 568" shows that the first block's
    // header reached the PSV output, and "691" shows the second block's station.
    for (const char* mode : {"merge", "separate"}) {
        const std::string psv = convert_text(text, "ades-psv-2022", "", "", mode);
        EXPECT_NE(psv.find("! mpcCode 568"), std::string::npos) << mode << "\n" << psv;
        EXPECT_NE(psv.find("691"), std::string::npos) << mode << "\n" << psv;  // the second block's station
    }
}

// Two complete documents written one after another, each with its own declaration. The second has
// an uppercase root and no version attribute.
TEST(XmlBlocks, CutsConcatenatedDocumentsApart) {
    const std::string first = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades version=\"2022\">" +
                              obs_block("", "568") + obs_block("", "691") + "</ades>";
    const std::string second = "<?xml version=\"1.0\"?>\n<ADES>" + obs_block("", "G96") + "</ADES>";
    // The newlines before, between and after the documents belong to neither document.
    const std::string text = "\n" + first + "\n\n" + second + "\n";
    // The first document holds two obsBlocks, yet the count is two: concatenated documents are cut
    // apart as wholes, not per obsBlock.
    EXPECT_EQ(count_ades_blocks(text), 2u);
    // Each piece is the document text exactly as written, declaration included, rather than a
    // re-wrapped block.
    EXPECT_EQ(split_ades_blocks(text), (std::vector<std::string>{first, second}));
}

TEST(XmlBlocks, KeepsTextsWithOneBlockWhole) {
    const std::string two_blocks = obs_block("", "568") + obs_block("", "691");
    // Only the first two texts truly hold one block (the second holds an empty one). The rest hold
    // two blocks that the splitter must leave alone: blocks under a non-ADES root, a text that is
    // not well formed, blocks nested below the root's children, and blocks that exist only once an
    // entity is expanded.
    const std::string texts[] = {
        "<ades>" + obs_block("", "568") + "</ades>",
        "<ades><obsBlock/></ades>",
        "<other>" + two_blocks + "</other>",                        // no ADES root
        "<ades>" + two_blocks + "</ades><trailing/>",               // does not parse
        "<ades><wrap>" + two_blocks + "</wrap></ades>",             // blocks below the root's children
        "<!DOCTYPE ades [<!ENTITY blocks \"" + two_blocks + "\">]><ades>&blocks;</ades>",  // from an entity
    };
    for (const std::string& text : texts) {
        // With the source named as "ades-xml-2022", each text counts as one block and comes back
        // unchanged as the only piece.
        EXPECT_EQ(count_ades_blocks(text, "ades-xml-2022"), 1u) << text;
        EXPECT_EQ(split_ades_blocks(text, "ades-xml-2022"), std::vector<std::string>{text}) << text;
    }
    // Detected as non-ADES XML, a text is never cut.
    EXPECT_EQ(count_ades_blocks("<other>" + two_blocks + "</other>"), 1u);
}

TEST(XmlBlocks, FindsDocumentsLikeTheWholeDocumentPattern) {
    // The reference pattern: an optional XML declaration and whitespace, a start tag "ades" with
    // an optional one-word prefix followed by a word boundary, then the shortest run up to an
    // "ades" end tag with an optional prefix. Caseless lets "ADES" and "AdEs" match.
    const text::Regex whole_document(R"(((?:<\?xml[^>]*\?>\s*)?<(?:\w+:)?ades\b[\s\S]*?</(?:\w+:)?ades>))",
                                     text::Regex::Caseless);
    // Edge texts covering self-closing and unbalanced tags, mixed case and prefixes, declarations
    // between documents, names that merely begin with "ades", end tags with a space or two
    // prefixes, multi-byte sequences in prefixes and names, unclosed documents, and text with no
    // documents at all.
    const std::string texts[] = {
        "<ades></ades><ades/></ades>",
        "<x:ADES a='1'>text</x:AdEs> junk <ades></y_z:ades>",
        "<?xml version='1.0'?>  <ades></ades><?xml?><!-- c --><ades></ades>",
        "<adesi></ades><ades-x></ades>",
        "<ades></adesx></ades ></ades>",
        "<ades></a:b:ades></\xC3\xA9:ades>",
        "<ades></ade\xC5\xBF><ades></ADE\xC5\xBF>",
        "<ades><inner></x:ades>>",
        "<ades> without an end",
        "no documents at all",
        "<ades>a</ades>\n<ades>b</ades> <ades>unclosed",
    };
    // Builds the expected list by repeated regex searches, each resuming where the previous match
    // ended. find_ades_documents must then return equal texts in the same order.
    for (const std::string& text : texts) {
        std::vector<std::string_view> expected;
        std::size_t from = 0;
        while (const auto match = whole_document.search(text, from)) {
            expected.push_back(std::string_view(text).substr(match->start(), match->end() - match->start()));
            // Resuming at the match's end rather than just past its start keeps the expected
            // matches from overlapping.
            from = match->end();
        }
        EXPECT_EQ(find_ades_documents(text), expected) << text;
    }
}

TEST(AdesDocuments, FindsADocumentTypeDeclarationInTheProlog) {
    // Each text is paired with whether it declares a document type. A byte-order mark, an XML
    // declaration, a comment holding "<b>" and a processing instruction may all come before the
    // DOCTYPE. A DOCTYPE inside a comment, after the root, or after an unclosed comment does not
    // count.
    const std::vector<std::pair<std::string, bool>> texts{
        {"<!DOCTYPE ades><ades/>", true},
        {"\xEF\xBB\xBF<?xml version='1.0'?>\n<!-- a <b> comment -->\n<?pi x?><!DOCTYPE ades [<!ENTITY e 'x'>]><ades/>", true},
        {"<ades><!-- <!DOCTYPE ades> --></ades>", false},
        {"<?xml version='1.0'?><ades/><!DOCTYPE ades>", false},
        {"<!-- unclosed <!DOCTYPE ades>", false},
        {"no markup", false},
    };
    for (const auto& [text, declares] : texts) EXPECT_EQ(prolog_declares_document_type(text), declares) << text;
}

// A complete block: version header, observatory header, a column line and one data line.
const std::string kFirstPsvBlock =
    "# version 2017\n"
    "# observatory\n"
    "! mpcCode 568\n"
    "permID|stn|obsTime|ra|dec\n"
    "433|568|2024-01-01T00:00:00Z|1|2\n";
// Has no version header, and its column line has a trailing blank after "provID". A later test
// relies on this block not naming a version.
const std::string kSecondPsvBlock =
    "# observatory\n"
    "! mpcCode 691\n"
    "provID |stn|obsTime|ra|dec\n"
    "2024 AB|691|2024-01-01T00:00:00Z|3|4\n";

TEST(PsvBlocks, StartsABlockAtAHeaderThatFollowsObservations) {
    // Adds a byte-order mark before the first block, blank and blank-only lines between the
    // blocks, and two trailing newlines. The expected pieces keep the mark on the first block and
    // drop the blank lines.
    const std::string text = "\xEF\xBB\xBF" + kFirstPsvBlock + "\n  \n" + kSecondPsvBlock + "\n\n";
    // No format is given, so the ".psv" file name decides how the text is read.
    EXPECT_EQ(count_ades_blocks(text, {}, "batch.psv"), 2u);
    EXPECT_EQ(split_ades_blocks(text, {}, "batch.psv"),
              (std::vector<std::string>{"\xEF\xBB\xBF" + kFirstPsvBlock, kSecondPsvBlock}));

    // Line breaks of every kind end lines; the blocks are joined with LF.
    for (const std::string_view line_break : {"\r\n", "\r", "\x0B", "\xC2\x85", "\xE2\x80\xA8"}) {
        const std::string lines[] = {"# version 2022", "permID|obsTime|ra|dec", "1|t|1|2", "#Version=2022", "x|t|1|2"};
        std::string text;
        // The third line, "1|t|1|2", always ends in LF; every other line ends in the break under
        // test. Each text therefore mixes LF with one other kind of break.
        for (const std::string& line : lines) text += line + (&line == &lines[2] ? "\n" : std::string(line_break));
        // "#Version=2022", written without a blank and with a capital, still starts the second
        // block because it follows a data line.
        EXPECT_EQ(split_ades_blocks(text, "psv"),
                  (std::vector<std::string>{"# version 2022\npermID|obsTime|ra|dec\n1|t|1|2\n", "#Version=2022\nx|t|1|2\n"}))
            << text;
    }
}

TEST(PsvBlocks, KeepsHeadersBeforeTheFirstDataLineInOneBlock) {
    // The texts cover: two observatory groups before any data; a header after the column line but
    // before any data line; a leading blank before "#", which is still read as a header;
    // header-like words ("versionless", "observatoryX") that start no block; and finally a header
    // after data with nothing following it.
    const std::string texts[] = {
        "# version 2022\n# observatory\n! mpcCode 568\n# observatory\n! mpcCode 691\npermID|obsTime|ra|dec\n1|t|1|2\n",
        "# version 2022\npermID|obsTime|ra|dec\n# observatory\nobsTime|ra\n1|2\n",
        "  # version 2022\npermID|obsTime|ra|dec\n1|t|1|2\n# versionless\n# observatoryX\n2|t|1|2\n",
        kFirstPsvBlock + "# Version 2022\n",  // a header with nothing after it still makes a block
    };
    for (std::size_t index = 0; index < 3; ++index) {
        EXPECT_EQ(count_ades_blocks(texts[index], "ades-psv-2022"), 1u) << texts[index];
        EXPECT_EQ(split_ades_blocks(texts[index], "ades-psv-2022"), std::vector<std::string>{texts[index]});
    }
    EXPECT_EQ(count_ades_blocks(texts[3], "ades-psv-2022"), 2u);
}

TEST(PsvBlocks, FindsDataLinesAfterTheColumnHeader) {
    struct Case {
        std::vector<std::string_view> lines;
        bool has_observations;
    };
    const Case cases[] = {
        {{"# version 2022", "! x|y", "permID|obsTime|ra|dec", "1|t|1|2"}, true},
        {{"a|b", "c|d"}, true},                             // the first "|" line is the header, whatever it holds
        {{"permID|obsTime|ra|dec", "ObsTime|DEC"}, false},  // a second header is no data line
        {{"permID|obsTime|ra|dec", "\xEF\xBB\xBF#x|y\r", "   ", "no bar"}, false},
        {{" # x|y", "1|2"}, true},                          // blanks before "#" make a table line
        {{}, false},
    };
    for (const Case& c : cases) {
        // A data line is a "|" line after the first "|" line. The cases show that a second column
        // line, even in a different letter case, is not a data line. Neither are a "#" line (even
        // behind a byte-order mark and followed by CR), a blank line or a line without a bar.
        EXPECT_EQ(_psv_block_has_observations(c.lines), c.has_observations) << c.lines.size();
    }
}

TEST(Blocks, OtherFormatsAreOneBlock) {
    // A single obs80 record. Detection finds no ADES here, so the text stays one block.
    const std::string obs80 = "     K24A01B  C2024 01 01.00000 01 00 00.00 +01 00 00.0          20.0 G      568\n";
    EXPECT_EQ(count_ades_blocks(obs80), 1u);
    // Two PSV blocks read as "obs80" are not split.
    EXPECT_EQ(count_ades_blocks(kFirstPsvBlock + kSecondPsvBlock, "obs80"), 1u);
    // Empty text yields one empty piece rather than an empty list.
    EXPECT_EQ(split_ades_blocks("", {}), std::vector<std::string>{""});
}

// Builds an optical observation with a fixed time, station, declination, magnitude and band. Only
// the perm ID, ra and remarks vary, so each test controls exactly which fields differ.
Observation observation(const std::string& perm_id, double ra, const std::string& remarks = "") {
    Observation o;
    o.perm_id = perm_id;
    o.obs_time = "2024-01-01T00:00:00Z";
    o.stn = "568";
    o.ra_deg = ra;
    o.dec_deg = -1.0;
    o.mag = "20.1";
    o.band = "G";
    o.remarks = remarks;
    return o;
}

TEST(DuplicateObservations, ComparesTrimmedTextsExactlyAndCoordinatesToTenDecimals) {
    DuplicateObservations taken;
    // is_first returns true the first time a key is seen and false for every later equal key.
    EXPECT_TRUE(taken.is_first(observation("433", 10.0)));
    // The perm ID is compared after trimming, and 10 + 4e-11 rounds to the same ten-decimal value
    // as 10.0, so this counts as a repeat.
    EXPECT_FALSE(taken.is_first(observation(" 433 ", 10.0 + 4e-11)));
    // A difference of 2e-10 survives rounding at the tenth decimal, giving a new key.
    EXPECT_TRUE(taken.is_first(observation("433", 10.0 + 2e-10)));
    EXPECT_TRUE(taken.is_first(observation("433a", 10.0)));
    // Perm IDs are compared exactly: "433a" and "433A" are both new.
    EXPECT_TRUE(taken.is_first(observation("433A", 10.0)));

    Observation absent = observation("433", 10.0);
    absent.ra_deg.reset();
    // A missing ra is a key value of its own. The first such observation is new, and the identical
    // second one is a repeat.
    EXPECT_TRUE(taken.is_first(absent));
    EXPECT_FALSE(taken.is_first(absent));

    Observation other_mode = observation("433", 10.0);
    other_mode.mode = "CMO";
    // The mode is part of the key, so "CMO" makes an otherwise seen observation new.
    EXPECT_TRUE(taken.is_first(other_mode));

    EXPECT_TRUE(taken.is_first(observation("433", 0.0)));
    // 0.0 and -0.0 compare as the same coordinate.
    EXPECT_FALSE(taken.is_first(observation("433", -0.0)));
    // Of the duplicates only the first differs from the observation kept (in its raw ra).
    ASSERT_EQ(taken.differing().size(), 1u);
    EXPECT_EQ(taken.differing().front().count, 1u);
}

// Wraps the observations in an otherwise default document.
AstrometryDocument block(std::vector<Observation> observations) {
    AstrometryDocument document;
    document.observations = std::move(observations);
    return document;
}

TEST(MergeDocuments, DropsDuplicateObservationsKeepingTheFirst) {
    // The two observations differ only in remarks, which are not part of the key, so "again" is
    // dropped.
    AstrometryDocument first = block({observation("433", 10.0, "first"), observation("433", 10.0, "again")});
    first.source_format = Format::ades_psv(AdesVersion::V2017);
    first.ades_version = AdesVersion::V2017;
    first.warnings = {"Warning A"};
    // An ra of 10.00000000001 rounds to the same ten-decimal value as 10.0, so this repeat of the
    // first block's observation is dropped.
    AstrometryDocument second = block({observation("433", 10.00000000001, "second"), observation("434", 10.0)});
    // "warning a" is dropped as a case-insensitive repeat of "Warning A", and the first spelling
    // is kept.
    second.warnings = {"warning a", "Warning B"};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Both NaN observations are kept, which brings the merged count to four.
    AstrometryDocument third = block({observation("1", nan), observation("1", nan)});

    const AstrometryDocument merged = merge_documents({first, second, third});
    ASSERT_EQ(merged.observations.size(), 4u);
    EXPECT_EQ(merged.observations[0].remarks, "first");
    EXPECT_EQ(merged.observations[1].perm_id, "434");
    EXPECT_EQ(merged.observations[2].perm_id, "1") << "a coordinate that is no number matches nothing";
    // Source format and version come from the first document, the only one that sets them.
    EXPECT_EQ(merged.source_format, Format::ades_psv(AdesVersion::V2017));
    EXPECT_EQ(merged.ades_version, AdesVersion::V2017);
    EXPECT_EQ(merged.warnings, (TextList{"Warning A", "Warning B"}));

    const AstrometryDocument nothing = merge_documents({});
    EXPECT_TRUE(nothing.observations.empty());
    // Merging nothing still gives a document: it has version 2022 and no source format.
    EXPECT_EQ(nothing.ades_version, AdesVersion::V2022);
    EXPECT_FALSE(nothing.source_format.has_value());
}

TEST(MergeDocuments, MergesHeadersFirstComeFirstServed) {
    AstrometryDocument first = block({observation("1", 1.0)});
    first.header.contact = "A. Smith";
    first.header.observers = {"Straße"};
    first.header.telescope_fields = {{"design", "Reflector"}, {"aperture", "0.5"}};
    first.header.submitter_fields = {{"name", "A. Smith"}, {"email", "a@x.org"}};
    AstrometryDocument second = block({observation("2", 1.0)});
    second.header.mpc_code = "691";
    second.header.contacts = {"B. Jones", "a. smith"};
    second.header.network = "Gaia3";
    second.header.ack = "thanks";
    second.header.observers = {"STRASSE", "Other"};
    second.header.comments = {"c1"};
    second.header.telescope_fields = {{"design", ""}, {"detector", "CCD"}};
    second.header.submitter_fields = {{"email", "b@x.org"}, {"name", ""}};
    AstrometryDocument third = block({observation("3", 1.0)});
    third.header.mpc_code = "G96";
    third.header.network = "UCAC4";
    third.header.measurers = {"M"};

    const Header merged = merge_documents({first, second, third}).header;
    // The first document has no mpcCode, so the second's "691" is taken and the third's "G96" is
    // ignored.
    EXPECT_EQ(merged.mpc_code, "691");
    EXPECT_EQ(merged.contact, "A. Smith");
    // The second block's e-mail became a contact line of its own when that block was normalised.
    EXPECT_EQ(merged.contacts, (TextList{"A. Smith", "[b@x.org]", "B. Jones"}));
    EXPECT_EQ(merged.submitter_fields, (TextMap{{"name", "A. Smith"}, {"email", "b@x.org"}}));
    // "STRASSE" is treated as a repeat of "Straße" and dropped; "Other" is new.
    EXPECT_EQ(merged.observers, (TextList{"Straße", "Other"}));
    EXPECT_EQ(merged.measurers, (TextList{"M"}));
    EXPECT_EQ(merged.comments, (TextList{"c1"}));
    // The third document's "UCAC4" does not replace the network taken from the second.
    EXPECT_EQ(merged.network, "Gaia3");
    EXPECT_EQ(merged.ack, "thanks");
    // The telescope text is built from the merged fields. Aperture 0.5 and design Reflector come
    // from the first document, because the second's empty design does not replace them, and the
    // detector CCD comes from the second.
    EXPECT_EQ(merged.telescope, "0.5-m Reflector + CCD");
}

// An obsContext holds one observatory name and one entry of each other kind: the first block's.
TEST(MergeDocuments, KeepsTheFirstOfEachContextEntry) {
    AstrometryDocument first = block({observation("1", 1.0)});
    first.header.other_context = {{"observatory", "name", "Mayall"}, {"software", "astrometry", "A"}};
    AstrometryDocument second = block({observation("2", 1.0)});
    // The second observatory name "Blanco" is dropped, and the new fundingSource entry is appended
    // after the first document's entries.
    second.header.other_context = {{"observatory", "name", "Blanco"}, {"fundingSource", "", "NASA"}};

    const Header merged = merge_documents({first, second}).header;
    EXPECT_EQ(merged.other_context, (std::vector<ContextEntry>{{"observatory", "name", "Mayall"},
                                                              {"software", "astrometry", "A"},
                                                              {"fundingSource", "", "NASA"}}));
}

// The second block repeats the first observation with an ra only 1e-14 larger and the remarks
// "second". Its data row still lists station 568.
const std::string kTwoPsvBlocksWithOneObservationTwice =
    "# version 2017\n"
    "# observatory\n! mpcCode 568\n"
    "permID|stn|obsTime|ra|dec|remarks\n"
    "433|568|2024-01-01T00:00:00Z|1.5|2|first\n"
    "# observatory\n! mpcCode 691\n"
    "permID|stn|obsTime|ra|dec|remarks\n"
    "433|568|2024-01-01T00:00:00Z|1.50000000000001|2|second\n"
    "434|691|2024-01-01T00:00:00Z|3|4|\n";

// The column line that the PSV writer emits for these inputs.
const std::string kPsvColumns =
    "permID|provID|trkSub|artSat|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|rmsMag|band|photCat|notes|remarks\n";

TEST(ConvertBlocks, MergesBlocksIntoOneDocumentWithoutDuplicates) {
    // Target "psv" gives version 2022 and the first block's header. The repeat of 433 is dropped,
    // so "first" survives.
    EXPECT_EQ(convert_text(kTwoPsvBlocksWithOneObservationTwice, "psv"),
              "# version=2022\n# observatory\n! mpcCode 568\n" + kPsvColumns +
                  "433||||CCD|568|2024-01-01T00:00:00Z|1.5|2|||||||||first\n"
                  "434||||CCD|691|2024-01-01T00:00:00Z|3|4|||||||||\n");
}

TEST(ConvertBlocks, ConvertsEachBlockOnItsOwn) {
    // In separate mode each block keeps its own header and version and is written alone, with one
    // blank line between the blocks. The second block keeps its repeat of 433, because no
    // duplicates are removed across blocks.
    const std::string separate = convert_text(kTwoPsvBlocksWithOneObservationTwice, "ades-psv-2017", "", "", "separate");
    EXPECT_EQ(separate, "# version=2017\n# observatory\n! mpcCode 568\n" + kPsvColumns +
                            "433||||CCD|568|2024-01-01T00:00:00Z|1.5|2|||||||||first\n\n"
                            "# version=2017\n# observatory\n! mpcCode 691\n" + kPsvColumns +
                            "433||||CCD|568|2024-01-01T00:00:00Z|1.5|2|||||||||second\n"
                            "434||||CCD|691|2024-01-01T00:00:00Z|3|4|||||||||\n");

    const std::string xml = "<ades version=\"2017\">" + obs_block("", "568") + obs_block("", "691") + "</ades>";
    const std::string two_documents = convert_text(xml, "xml", "", "", "separate");
    // Reading the output back finds two blocks, because it is two concatenated documents.
    EXPECT_EQ(split_ades_blocks(two_documents).size(), 2u);
    // 7 is the length of "</ades>": a blank line follows the first document's end tag, and then
    // the second document's declaration begins.
    EXPECT_EQ(two_documents.find("\n\n<?xml"), two_documents.find("</ades>") + 7);
    EXPECT_TRUE(two_documents.ends_with("</ades>\n"));
}

TEST(ConvertBlocks, ReadsEveryBlockAsTheFormatOfTheWholeText) {
    // Only the first block names the version; with a .psv name a later block alone would be
    // detected as 2022 and would not match the 2017 the user selected.
    for (const char* mode : {"merge", "separate"}) {
        // Source "ades-psv-2017" and the name "batch.psv" apply to every block, so the versionless
        // second block is read as 2017 in both modes.
        EXPECT_NO_THROW(convert_text(kTwoPsvBlocksWithOneObservationTwice, "xml", "ades-psv-2017", "batch.psv", mode))
            << mode;
    }
}

TEST(ConvertBlocks, ExaminesTheBlockModeOnlyForSeveralBlocks) {
    try {
        // Mode names are case-sensitive, and with two blocks the unknown "Merge" raises this
        // error.
        convert_text(kTwoPsvBlocksWithOneObservationTwice, "psv", "", "", "Merge");
        FAIL() << "expected an error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Unknown ADES block mode: Merge");
    }
    // A single block never looks at the mode, so the same spelling passes.
    EXPECT_NO_THROW(convert_text(kFirstPsvBlock, "psv", "", "", "Merge"));
}

TEST(ConvertBlocks, FailsWithTheFirstFailingBlock) {
    // Three blocks. The last has a version header and a column line with mag but no ra or dec, and
    // the expected message is the block's own ConversionError text, with nothing added.
    const std::string text = kFirstPsvBlock + "# observatory\n! mpcCode 691\nobsTime|ra|dec\nt|1|2\n# version 2017\nobsTime|mag\n";
    try {
        convert_text(text, "psv", "", "", "separate");
        FAIL() << "expected an error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Own logic currently supports optical ADES PSV records with ra/dec only.");
    }
}

}  // namespace
}  // namespace vantiro
