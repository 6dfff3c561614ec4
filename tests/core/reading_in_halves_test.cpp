// A large ADES XML document of several obsBlock children is read in two halves at once: cut at an
// obsBlock start tag near the middle, each half read as a document of its own; the blocks of a large
// PSV text are read on two threads too. What they give, and every failure, must be what reading
// the whole text in one pass gives.

#include "core/blocks/xml_halves.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/pipeline.hpp"
#include "support/error_of.hpp"

namespace vantiro {
namespace {

TEST(XmlHalves, CutsAtAnObsBlockStartTagInTheSecondHalf) {
    const std::string block = "<obsBlock><obsData/></obsBlock>";
    const std::string text = "<?xml version=\"1.0\"?><!-- c --><ades version=\"2022\">" + block + block + "</ades>";
    const std::optional<XmlHalves> halves = find_xml_halves(text, 10);
    ASSERT_TRUE(halves.has_value());
    EXPECT_EQ(halves->root_start_tag, "<ades version=\"2022\">");
    EXPECT_EQ(halves->root_end_tag, "</ades>");
    EXPECT_EQ(text.substr(halves->cut, block.size()), block);
    EXPECT_GE(halves->cut, text.size() / 2);

    // A prefixed name is cut before its prefix; a longer name and an end tag are no place to cut.
    const std::string prefixed = "<a:ades x='>'><a:obsBlock/><a:obsBlocks/></a:obsBlock><a:obsBlock/></a:ades>";
    const std::optional<XmlHalves> prefixed_halves = find_xml_halves(prefixed, 10);
    ASSERT_TRUE(prefixed_halves.has_value());
    EXPECT_EQ(prefixed_halves->root_start_tag, "<a:ades x='>'>");
    EXPECT_EQ(prefixed_halves->root_end_tag, "</a:ades>");
    EXPECT_EQ(prefixed.substr(prefixed_halves->cut), "<a:obsBlock/></a:ades>");

    EXPECT_FALSE(find_xml_halves("<ades/>" + block + block, 10).has_value());                  // no root to wrap
    EXPECT_FALSE(find_xml_halves("<!DOCTYPE ades><ades>" + block + block + "</ades>", 10));     // entities
    EXPECT_FALSE(find_xml_halves("<ades>" + block + block + "</ades>", 1).has_value());         // too many blocks
    EXPECT_FALSE(find_xml_halves("<ades>" + block + "<other/><other/><other/></ades>", 10));   // none after the middle
}

std::string optical(std::size_t number, const std::string& extra = "") {
    return "<optical><permID>" + std::to_string(number) +
           "</permID><stn>568</stn><obsTime>2024-01-01T00:00:00Z</obsTime><ra>" + std::to_string(number % 360) +
           ".5</ra><dec>2</dec>" + extra + "</optical>\n";
}

// Blocks of `observations` observations each, numbered on from `first`, one observation a line.
std::string blocks(std::size_t count, std::size_t observations, std::size_t first) {
    std::string text;
    for (std::size_t block = 0; block < count; ++block) {
        text += "<obsBlock><obsContext><observatory><mpcCode>" + std::string(block % 2 == 0 ? "568" : "691") +
                "</mpcCode></observatory></obsContext><obsData>\n";
        for (std::size_t at = 0; at < observations; ++at) text += optical(first++);
        text += "</obsData></obsBlock>\n";
    }
    return text;
}

constexpr std::size_t kLargeText = std::size_t{5} << 20;  // read in halves

std::string as_separate_documents(const std::string& text) {
    std::string documents;
    for (const std::string& block : split_ades_blocks(text)) documents += block + "\n";
    return documents;
}

using test_support::error_of;

std::string converted(const std::string& text, Format target, SkippedLines* skipped = nullptr) {
    return convert(ConversionRequest{.target = target}, text, nullptr, skipped);
}

// `text` converts to every target as `same` does, and reports what `reason` names on line `line`.
void expect_same_conversion_reporting(const std::string& text, const std::string& same, const std::string& reason,
                                      std::size_t line) {
    for (const Format target : {Format::obs80(), Format::ades_xml(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2022)}) {
        SkippedLines skipped;
        EXPECT_EQ(converted(text, target, &skipped), converted(same, target)) << target.name();
        const auto reported = std::find_if(skipped.begin(), skipped.end(), [&](const SkippedLine& entry) {
            return entry.reason.find(reason) != std::string::npos;
        });
        ASSERT_NE(reported, skipped.end()) << target.name();
        EXPECT_EQ(reported->line_number, line) << target.name();
    }
}

TEST(XmlHalves, ALargeDocumentConvertsAsItsBlocksCutOut) {
    // A report from the second half, with the line it stands on in the whole text.
    const std::string reported = optical(1000000, "<unknown>x</unknown>");
    const std::string text = "<ades version=\"2022\">\n" + blocks(80, 600, 1) + "<obsBlock><obsData>\n" + reported +
                             "</obsData></obsBlock>\n</ades>\n";
    ASSERT_GT(text.size(), kLargeText);
    const auto before_report = text.begin() + static_cast<std::ptrdiff_t>(text.find("<unknown>"));
    const auto reported_line = static_cast<std::size_t>(std::count(text.begin(), before_report, '\n')) + 1;

    expect_same_conversion_reporting(text, as_separate_documents(text), "<unknown>", reported_line);
}

TEST(XmlHalves, ACutThatIsNoBlockStartReadsTheWholeText) {
    // One block across the middle, then a comment that names an obsBlock start tag.
    const std::string text =
        "<ades>\n" + blocks(1, 25000, 1) + "<!-- <obsBlock> -->\n" + blocks(20, 1000, 25001) + "</ades>\n";
    ASSERT_GT(text.size(), kLargeText);
    const std::optional<XmlHalves> halves = find_xml_halves(text, 4096);
    ASSERT_TRUE(halves.has_value());
    EXPECT_TRUE(text.substr(halves->cut).starts_with("<obsBlock> -->"));
    EXPECT_EQ(converted(text, Format::obs80()), converted(as_separate_documents(text), Format::obs80()));
}

TEST(XmlHalves, FailsAsTheWholeTextFails) {
    const std::string large = blocks(40, 600, 1);
    for (const std::string& text : {"<ades>" + large + large + "<unclosed></ades>",   // malformed in the second half
                                    "<ades>" + large + "<unclosed>" + large + "</ades>"}) {  // and in the first
        ASSERT_GT(text.size(), kLargeText);
        const std::string whole_text_error = error_of([&] { parse_ades_xml(text); });
        EXPECT_NE(whole_text_error, "no error");
        EXPECT_EQ(error_of([&] { converted(text, Format::obs80()); }), whole_text_error);
    }
    // A block of other observation types alone, in the second half.
    const std::string radar_only = "<ades>" + large + large + "<obsBlock><obsData><offset/></obsData></obsBlock></ades>";
    EXPECT_EQ(error_of([&] { converted(radar_only, Format::obs80()); }),
              "Own logic currently supports optical ADES observations only.");
}


namespace psv {

std::string header() {
    return "# version=2022\n# observatory\n! mpcCode 568\n# observers\n! name A. Smith\n"
           "permID|stn|obsTime|ra|dec|remarks\n";
}

std::string rows(std::size_t count, std::size_t first) {
    std::string text;
    for (std::size_t number = first; number < first + count; ++number) {
        text += std::to_string(number) + "|568|2024-01-01T00:00:00Z|" + std::to_string(number % 360) + ".5|2|\n";
    }
    return text;
}

}  // namespace psv

// The blocks of a large PSV text are read on two threads, the later ones into a spool of their own.
TEST(PsvHalves, ALargeTextOfBlocksConvertsAsItsRowsInOneBlock) {
    std::string blocks;
    std::string one_block = psv::header();
    for (std::size_t block = 0; block < 8; ++block) {
        const std::string block_rows = psv::rows(17000, 1 + block * 17000);
        blocks += psv::header() + block_rows;
        one_block += block_rows;
    }
    // A row the reader reports, in the second half, on a line of its own.
    const std::string reported = "999999|568|2024-01-01T00:00:00Z|abc|2|\n";
    blocks += psv::header() + reported;
    one_block += reported;
    ASSERT_GT(blocks.size(), kLargeText);
    const auto reported_line =
        static_cast<std::size_t>(std::count(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(blocks.find("999999|")), '\n')) + 1;

    expect_same_conversion_reporting(blocks, one_block, "no number", reported_line);
}

TEST(PsvHalves, FailsAsTheBlocksReadInOrderFail) {
    std::string text;
    for (std::size_t block = 0; block < 8; ++block) text += psv::header() + psv::rows(17000, 1 + block * 17000);
    // A table without ra and dec in the second half.
    text += "# version=2022\n# observatory\n! mpcCode 568\npermID|stn|obsTime\n1|568|2024-01-01T00:00:00Z\n";
    ASSERT_GT(text.size(), kLargeText);
    EXPECT_EQ(error_of([&] { converted(text, Format::obs80()); }),
              "Own logic currently supports optical ADES PSV records with ra/dec only.");
}

}  // namespace
}  // namespace vantiro
