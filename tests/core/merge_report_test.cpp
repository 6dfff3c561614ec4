// A merge of several blocks keeps its rule (the first of duplicates, the first observatory), but
// never in silence: a dropped duplicate that differs from the one kept, and every context entry
// the merged block cannot hold, are reported.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/blocks/merge.hpp"
#include "core/conversion_request.hpp"
#include "core/pipeline.hpp"
#include "core/skipped_lines.hpp"

namespace vantiro {
namespace {

std::string block(std::string_view station, std::string_view aperture, std::string_view rows) {
    return "# version=2022\n# observatory\n! mpcCode " + std::string(station) +
           "\n# telescope\n! design Reflector\n! aperture " + std::string(aperture) +
           "\n! detector CCD\npermID|obsTime|ra|dec|stn|mode|astCat|remarks\n" + std::string(rows);
}

struct Merged {
    std::string output;
    SkippedLines skipped;
};

Merged merge_to(const std::string& text, Format target) {
    ConversionRequest request;
    request.target = target;
    Merged merged;
    merged.output = convert(request, text, nullptr, &merged.skipped);
    return merged;
}

std::vector<std::string> reasons_starting(const SkippedLines& skipped, std::string_view start) {
    std::vector<std::string> reasons;
    for (const SkippedLine& line : skipped) {
        if (line.reason.starts_with(start)) reasons.push_back(line.reason);
    }
    return reasons;
}

TEST(MergeReport, ADuplicateThatDiffersFromTheOneKeptIsReported) {
    const std::string row = "433|2024-01-01T00:00:00Z|1|2|695|CCD|Gaia2|";
    const std::string text = block("695", "2.1", row + "first\n" + row + "\n") +
                             block("695", "2.1", row + "second\n" + row + "first\n");
    for (const Format target : {Format::ades_xml(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2022)}) {
        SCOPED_TRACE(std::string(target.name()));
        const Merged merged = merge_to(text, target);
        // One observation kept, with the first one's remarks; the three dropped differ from it
        // (no remarks, "second") or not ("first").
        EXPECT_NE(merged.output.find("first"), std::string::npos);
        EXPECT_EQ(merged.output.find("second"), std::string::npos);
        const std::vector<SkippedKind> kinds = summarize_skipped_lines(merged.skipped);
        ASSERT_EQ(kinds.size(), 1u) << kinds.front().reason;
        EXPECT_EQ(kinds[0].reason, kDifferingDuplicate);
        EXPECT_EQ(kinds[0].count, 2u);
        EXPECT_EQ(kinds[0].first.line_number, 10u);
        EXPECT_EQ(describe_skipped_kind(kinds[0]),
                  "2 lines: observation dropped as a duplicate that differs from the one kept (--blocks separate "
                  "keeps both) (first: line 10: 433 at 2024-01-01T00:00:00Z from 695)");
    }
    // Duplicates equal in every field go without a word, as before.
    const Merged equal = merge_to(block("695", "2.1", row + "\n") + block("695", "2.1", row + "\n"),
                                  Format::ades_psv(AdesVersion::V2022));
    EXPECT_TRUE(equal.skipped.empty());
}

TEST(MergeReport, ContextsOfOtherObservatoriesAreReportedEntryByEntry) {
    const std::string text = block("695", "2.1", "433|2024-01-01T00:00:00Z|1|2|695|CCD|Gaia2|\n") +
                             block("V00", "2.3", "433|2024-01-02T00:00:00Z|1|2|V00|CCD|Gaia2|\n") +
                             block("W84", "4.0", "433|2024-01-03T00:00:00Z|1|2|W84|CCD|Gaia2|\n");
    const Merged merged = merge_to(text, Format::ades_xml(AdesVersion::V2022));
    EXPECT_NE(merged.output.find("<stn>W84</stn>"), std::string::npos);
    const std::string prefix = std::string(kContextNotHeld) + ": ";
    EXPECT_EQ(reasons_starting(merged.skipped, prefix),
              (std::vector<std::string>{prefix + "block 2: observatory mpcCode V00 (kept: 695)",
                                        prefix + "block 2: telescope aperture 2.1 (kept: 2.3)",
                                        prefix + "block 3: observatory mpcCode W84 (kept: 695)",
                                        prefix + "block 3: telescope aperture 2.3 (kept: 4.0)"}));
    EXPECT_EQ(merged.skipped.front().line_number, 10u);  // the second block's first line
}

// An 80-column file of three observatories gives one header: the COD lines it replaced are
// reported; each observation keeps its station.
TEST(MergeReport, An80ColumnFileWithThreeObservatoriesSaysWhichHeaderLinesItReplaced) {
    const auto line = [](std::string_view station) {
        return "     K15X54S  C2015 12 05.41028900 30 24.00 +32 45 18.0          20.7 GV     " + std::string(station) +
               "\n";
    };
    const std::string text = "COD 695\n" + line("695") + "COD V00\n" + line("V00") + "COD W84\n" + line("W84");
    const Merged merged = merge_to(text, Format::ades_xml(AdesVersion::V2022));
    EXPECT_NE(merged.output.find("<stn>V00</stn>"), std::string::npos);
    const std::vector<SkippedKind> kinds = summarize_skipped_lines(merged.skipped);
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(describe_skipped_kind(kinds[0]),
              "2 lines: header line replaced by a later one of its keyword (the output has one header) (first: line "
              "3: COD V00)");
}

}  // namespace
}  // namespace vantiro
