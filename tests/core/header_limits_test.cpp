// What an output leaves out of the header is reported, one entry per kind, counted.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/header_limits.hpp"
#include "core/skipped_lines.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

// Turns a report into one description per kind, in the order summarize_skipped_lines gives, so a
// test can compare whole report texts.
std::vector<std::string> described(const SkippedLines& report) {
    std::vector<std::string> lines;
    for (const SkippedKind& kind : summarize_skipped_lines(report)) lines.push_back(describe_skipped_kind(kind));
    return lines;
}

// A header with every field filled, mixing sub-fields an ADES output can hold with ones it cannot;
// only the network text changes between cases.
Header full_header(std::string network) {
    Header header;
    header.mpc_code = "568";
    header.ack = "Thanks";
    header.ac2 = "b@example.org";
    header.network = std::move(network);
    header.submitter_fields = {{"name", "J. Doe"}, {"phone", "123"}};
    header.telescope_fields = {{"aperture", "0.5"}, {"design", "Reflector"}, {"mount", "fork"}, {"pixelScale", "1.2"}};
    header.other_context = {{"software", "astrometry", "Astrometrica"}, {"fundingSource", "", "NSF"}};
    return header;
}

TEST(HeaderLimits, EachTargetReportsWhatItsHeaderCannotHold) {
    // Shared expectations; each kind reads as its count, what was left out, why, and the first
    // value.
    const std::string ack = "1 line: ACK left out (an ADES context has no element for it) (first: ACK Thanks)";
    const std::string ac2 = "1 line: AC2 left out (an ADES context has no element for it) (first: AC2 b@example.org)";
    const std::string net = "1 line: NET left out (an ADES context has no element for it) (first: NET UCAC-4)";
    // XML 2022 reports ACK, AC2, NET, the phone and the mount. XML 2017 with the catalogue carried
    // does not report NET. PSV 2022 with APASS reports NET as naming no known catalogue. obs80
    // keeps ACK, AC2 and NET but reports sub-fields and context entries, counting two telescope
    // lines and two context lines.
    const struct {
        Format target;
        NetCatalogue net;
        std::string network;
        std::vector<std::string> expected;
    } cases[] = {
        {Format::ades_xml(AdesVersion::V2022), NetCatalogue::NotCarried, "UCAC-4",
         {ack, ac2, net, "1 line: submitter sub-field left out (no ADES element) (first: phone 123)",
          "1 line: telescope sub-field left out (no ADES element) (first: mount fork)"}},
        // The submission form of an 80-column input carries a catalogue the NET line names.
        {Format::ades_xml(AdesVersion::V2017), NetCatalogue::Carried, "UCAC-4",
         {ack, ac2, "1 line: submitter sub-field left out (no ADES element) (first: phone 123)",
          "1 line: telescope sub-field left out (no ADES element) (first: mount fork)"}},
        {Format::ades_psv(AdesVersion::V2022), NetCatalogue::Carried, "APASS",
         {ack, ac2,
          "1 line: NET left out (it names no catalogue known for astCat, and an ADES context has no element for it) "
          "(first: NET APASS)"}},
        {Format::obs80(), NetCatalogue::NotCarried, "UCAC-4",
         {"1 line: submitter sub-field left out (an 80-column header has no line for it) (first: phone 123)",
          "2 lines: telescope sub-field left out (an 80-column header has no line for it) (first: mount fork)",
          "2 lines: context entry left out (an 80-column header has no line for it) (first: software astrometry "
          "Astrometrica)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target.name()));
        SkippedLines report;
        // A fresh report for each case, so counts never carry over from one target to the next.
        note_header_left_out(full_header(c.network), c.target, c.net, report);
        EXPECT_EQ(described(report), c.expected);
    }
    // An empty header gives nothing to report.
    SkippedLines none;
    note_header_left_out(Header{}, Format::ades_xml(AdesVersion::V2022), NetCatalogue::NotCarried, none);
    EXPECT_TRUE(none.empty());
}

// The 80-column ACK, AC2, BND and NUM lines that an ADES output cannot hold are reported in the
// conversion's changed lines, so that --strict fails; an 80-column output keeps ACK and AC2.
TEST(HeaderLimits, EightyColumnHeaderLinesAdesCannotHoldAreReported) {
    // The line numbers in the expectations come from this text: COD 1, ACK 2, AC2 3, NET 4, BND 5
    // and 6, NUM 7, the observation 8.
    const std::string text =
        "COD F65\n"
        "ACK Batch 7\n"
        "AC2 b@example.org\n"
        "NET UCAC-4\n"
        "BND R\n"
        "BND V\n"
        "NUM 1\n"
        "     K15X54S  C2015 12 05.43028900 30 26.00 +32 45 20.0          20.9 GV     F65\n";
    // Converts the same text to XML 2022 in both the submission and the archive form.
    for (const bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "archive" : "submission");
        SkippedLines changed;
        convert_text(text, "ades-xml-2022", {}, {}, "merge", true, nullptr, &changed, archive);
        // The BND and NUM lines come first, counted per keyword with the first line number, then
        // the ACK and AC2 header values.
        std::vector<std::string> expected{
            "2 lines: header line BND left out (no output format holds it) (first: line 5: BND R)",
            "1 line: header line NUM left out (no output format holds it) (first: line 7: NUM 1)",
            "1 line: ACK left out (an ADES context has no element for it) (first: ACK Batch 7)",
            "1 line: AC2 left out (an ADES context has no element for it) (first: AC2 b@example.org)"};
        // Only the archive form lists NET as left out; the submission form does not report it.
        if (archive) {
            expected.push_back("1 line: NET left out (an ADES context has no element for it) (first: NET UCAC-4)");
        }
        EXPECT_EQ(described(changed), expected);
    }
    SkippedLines changed;
    const std::string obs80 = convert_text(text, "obs80", {}, {}, "merge", true, nullptr, &changed);
    // The 80-column output keeps all three lines, writing NET between ACK and AC2 although it
    // followed AC2 in the input.
    EXPECT_NE(obs80.find("ACK Batch 7\nNET UCAC-4\nAC2 b@example.org\n"), std::string::npos) << obs80;
    // Only BND and NUM are still reported, since this output holds ACK, AC2 and NET.
    EXPECT_EQ(described(changed),
              (std::vector<std::string>{
                  "2 lines: header line BND left out (no output format holds it) (first: line 5: BND R)",
                  "1 line: header line NUM left out (no output format holds it) (first: line 7: NUM 1)"}));
}

}  // namespace
}  // namespace vantiro
