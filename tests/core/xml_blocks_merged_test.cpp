// Converting an ADES XML document whose root holds several obsBlock children reads the blocks in
// one pass over the text; any other text of several blocks has its blocks cut out and read one by
// one. Both ways must give the same output and the same report.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/pipeline.hpp"
#include "support/error_of.hpp"

namespace vantiro {
namespace {

std::string optical(const std::string& perm_id, const std::string& ra, const std::string& extra = "") {
    return "<optical><permID>" + perm_id + "</permID><stn>568</stn><obsTime>2024-01-01T00:00:00Z</obsTime><ra>" +
           ra + "</ra><dec>2</dec>" + extra + "</optical>";
}

std::string obs_block(const std::string& context, const std::string& data) {
    return "<obsBlock><obsContext>" + context + "</obsContext><obsData>" + data + "</obsData></obsBlock>";
}

// The blocks of `text` cut out, each a document of its own, one after the other.
std::string as_separate_documents(const std::string& text) {
    std::string documents;
    for (const std::string& block : split_ades_blocks(text)) documents += block + "\n";
    return documents;
}

struct Converted {
    std::string output;
    std::vector<std::string> reasons;  // of the skipped lines, whose numbers depend on the layout
};

Converted converted(const std::string& text, Format target) {
    SkippedLines skipped;
    Converted result{convert(ConversionRequest{.target = target}, text, nullptr, &skipped), {}};
    for (const SkippedLine& line : skipped) result.reasons.push_back(line.reason);
    return result;
}

// `text` and `same` convert to the same output with the same report, in every target.
void expect_same_conversion(const std::string& text, const std::string& same) {
    for (const Format target : {Format::obs80(), Format::ades_xml(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2022)}) {
        const Converted got = converted(text, target);
        const Converted expected = converted(same, target);
        EXPECT_EQ(got.output, expected.output) << target.name() << ": " << text;
        EXPECT_EQ(got.reasons, expected.reasons) << target.name() << ": " << text;
    }
}

using test_support::error_of;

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
        // Elements outside the blocks are not read; blocks with other observation types report them.
        "<a:ades xmlns:a=\"urn:x\" version=\"2022\"><a:obsData><a:optical><a:permID>9</a:permID><a:ra>1</a:ra>"
        "<a:dec>1</a:dec></a:optical></a:obsData><a:obsBlock><a:obsData><a:optical><a:permID>1</a:permID>"
        "<a:stn>568</a:stn><a:obsTime>2024-01-01T00:00:00Z</a:obsTime><a:ra>1</a:ra><a:dec>1</a:dec></a:optical>"
        "<a:radar/></a:obsData></a:obsBlock><a:note>x</a:note><a:obsBlock><a:obsData><a:offset/><a:optical>"
        "<a:permID>2</a:permID><a:stn>568</a:stn><a:obsTime>2024-01-01T00:00:00Z</a:obsTime><a:ra>1</a:ra>"
        "<a:dec>1</a:dec></a:optical></a:obsData></a:obsBlock></a:ades>",
        // A block without observations and one without a context.
        "<ades>" + obs_block(first_context, "") + "<obsBlock><obsData>" + optical("1", "2") + "</obsData></obsBlock></ades>",
    };
    for (const std::string& text : texts) {
        expect_same_conversion(text, as_separate_documents(text));
    }
}

// Texts the one pass leaves to the blocks cut out give what the same blocks in one document give.
TEST(XmlBlocksMerged, OtherTextsOfSeveralBlocksConvertAsOneDocumentOfThem) {
    const std::string first = obs_block("<observatory><mpcCode>568</mpcCode></observatory>", optical("1", "2"));
    const std::string second = obs_block("", optical("2", "3") + optical("1", "2"));
    const std::string one_document = "<ades>" + first + second + "</ades>";
    expect_same_conversion("<ades>" + first + "</ades>\n<ades>" + second + "</ades>", one_document);
    // Entities a document type declares are known in every block.
    const std::string with_entity = obs_block("", optical("2", "&ra;") + optical("1", "2"));
    expect_same_conversion("<!DOCTYPE ades [<!ENTITY ra \"3\">]><ades>" + first + with_entity + "</ades>", one_document);
}

TEST(XmlBlocksMerged, FailsAsTheBlocksCutOutFail) {
    const Format target = Format::obs80();
    const std::string good = obs_block("", optical("1", "2"));
    const std::string radar_only = obs_block("", "<offset/>");
    // A block of other observation types alone fails, once the whole text has proved well-formed.
    const std::string failing_block = "<ades>" + good + radar_only + good + "</ades>";
    EXPECT_EQ(error_of([&] { converted(failing_block, target); }),
              "Own logic currently supports optical ADES observations only.");
    for (const std::string& malformed : {"<ades>" + good + radar_only + good + "</ades><trailing/>",
                                         "<ades>" + good + good + "<unclosed></ades>"}) {
        const std::string whole_text_error = error_of([&] { parse_ades_xml(malformed); });
        EXPECT_NE(whole_text_error, "no error") << malformed;
        EXPECT_EQ(error_of([&] { converted(malformed, target); }), whole_text_error) << malformed;
    }
}

}  // namespace
}  // namespace vantiro
