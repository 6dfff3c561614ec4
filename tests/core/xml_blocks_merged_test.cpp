// The single pass that merges the obsBlock elements of an XML document must give what cutting
// the blocks out and reading each on its own gives.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/blocks.hpp"
#include "support/merged_documents.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

std::string optical(const std::string& perm_id, const std::string& ra, const std::string& extra = "") {
    return "<optical><permID>" + perm_id + "</permID><stn>568</stn><obsTime>2024-01-01T00:00:00Z</obsTime><ra>" +
           ra + "</ra><dec>2</dec>" + extra + "</optical>";
}

std::string obs_block(const std::string& context, const std::string& data) {
    return "<obsBlock><obsContext>" + context + "</obsContext><obsData>" + data + "</obsData></obsBlock>";
}

// The blocks cut out of the text, read one by one and merged.
AstrometryDocument merged_block_by_block(const std::string& text) {
    std::vector<AstrometryDocument> documents;
    for (const std::string& block : split_ades_blocks(text)) documents.push_back(parse_ades_xml(block));
    return merge_documents(std::move(documents));
}

std::string error_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

TEST(XmlBlocksMerged, ReadsEveryBlockAsItReadsCutOut) {
    const std::string first_context = "<observatory><mpcCode>568</mpcCode></observatory>"
                                      "<submitter><name>A. Smith</name></submitter><observers><name>O</name></observers>";
    const std::string second_context = "<observatory><mpcCode>691</mpcCode></observatory>"
                                       "<observers><name>o</name><name>P &amp; Q</name></observers>";
    const std::string texts[] = {
        // Duplicates within and across blocks, a later block's header, escapes and CDATA.
        "<?xml version=\"1.0\"?>\n<ades version=\"2017\">\n  " +
            obs_block(first_context, optical("433", "1") + optical("433", "1") + optical("434", "1.5")) + "\n  " +
            obs_block(second_context, optical("433", "1.00000000000001") +
                                          optical("435", "3", "<remarks><![CDATA[a<b]]> &lt;c&gt;</remarks>")) +
            "\n</ades>\n",
        // Elements outside the blocks are not read; blocks with other observation types warn.
        "<a:ades xmlns:a=\"urn:x\" version=\"2022\"><a:obsData><a:optical><a:permID>9</a:permID><a:ra>1</a:ra>"
        "<a:dec>1</a:dec></a:optical></a:obsData><a:obsBlock><a:obsData><a:optical><a:permID>1</a:permID>"
        "<a:ra>1</a:ra><a:dec>1</a:dec></a:optical><a:radar/></a:obsData></a:obsBlock><a:note>x</a:note>"
        "<a:obsBlock><a:obsData><a:offset/><a:optical><a:permID>2</a:permID><a:ra>1</a:ra><a:dec>1</a:dec>"
        "</a:optical></a:obsData></a:obsBlock></a:ades>",
        // A block without observations and one without a context.
        "<ades>" + obs_block(first_context, "") + "<obsBlock><obsData>" + optical("1", "2") + "</obsData></obsBlock></ades>",
    };
    for (const std::string& text : texts) {
        const std::optional<AstrometryDocument> merged = read_xml_obs_blocks_merged(text);
        ASSERT_TRUE(merged.has_value()) << text;
        const AstrometryDocument expected = merged_block_by_block(text);
        const std::string expected_xml = write_document(expected, "ades-xml-2022");
        EXPECT_EQ(write_document(*merged, "ades-xml-2022"), expected_xml) << text;
        EXPECT_EQ(merged->warnings, expected.warnings) << text;
        EXPECT_EQ(merged->source_format, expected.source_format) << text;
        EXPECT_EQ(merged->ades_version, expected.ades_version) << text;
        EXPECT_EQ(convert_text(text, "ades-xml-2022"), expected_xml) << text;
    }
}

TEST(XmlBlocksMerged, LeavesOtherTextsToTheBlocksCutOut) {
    const std::string block = obs_block("", optical("1", "2"));
    const std::string texts[] = {
        "<ades>" + block + "</ades>",
        "<other>" + block + block + "</other>",
        "<ades><wrap>" + block + block + "</wrap></ades>",
        "<ades>" + block + "</ades><ades>" + block + "</ades>",
        "<!DOCTYPE ades [<!ENTITY e \"1\">]><ades>" + block + block + "</ades>",
    };
    for (const std::string& text : texts) {
        EXPECT_FALSE(read_xml_obs_blocks_merged(text).has_value()) << text;
    }
}

TEST(XmlBlocksMerged, FailsAsTheBlocksCutOutFail) {
    const std::string good = obs_block("", optical("1", "2"));
    const std::string radar_only = obs_block("", "<offset/>");
    // A block of other observation types alone fails, once the whole text has proved well-formed.
    const std::string failing_block = "<ades>" + good + radar_only + good + "</ades>";
    EXPECT_EQ(error_of([&] { convert_text(failing_block, "obs80"); }),
              "Own logic currently supports optical ADES observations only.");
    const std::string failing_then_malformed = "<ades>" + good + radar_only + good + "</ades><trailing/>";
    const std::string whole_text_error = error_of([&] { parse_ades_xml(failing_then_malformed); });
    EXPECT_NE(whole_text_error.find("Extra content"), std::string::npos) << whole_text_error;
    EXPECT_EQ(error_of([&] { convert_text(failing_then_malformed, "obs80"); }), whole_text_error);
    EXPECT_THROW(read_xml_obs_blocks_merged("<ades>" + good + good + "<unclosed></ades>"), xml::XmlParseError);
}

}  // namespace
}  // namespace vantiro
