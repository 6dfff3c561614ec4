// What a PSV cannot hold, and what the PSV reader cannot keep, is reported, never dropped or
// quoted in silence: values holding "|", a `fltr` column beside `band`, columns that are no ADES
// fields, a column named twice. Every PSV written reads back through psvtoxml and the own reader
// with as many fields on every row as its table has columns.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/pipeline.hpp"
#include "core/psv/psv.hpp"
#include "core/skipped_lines.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"
#include "toolkit_checks.hpp"

namespace vantiro {
namespace {

struct Converted {
    std::string output;
    std::vector<SkippedKind> report;
};

Converted convert_to(const std::string& text, Format target) {
    ConversionRequest request;
    request.target = target;
    SkippedLines skipped;
    std::string output = convert(request, text, nullptr, &skipped);
    return {std::move(output), summarize_skipped_lines(skipped)};
}

const SkippedKind* kind_starting(const std::vector<SkippedKind>& report, std::string_view start) {
    const auto found = std::find_if(report.begin(), report.end(),
                                    [&](const SkippedKind& kind) { return kind.reason.starts_with(start); });
    return found == report.end() ? nullptr : &*found;
}

void expect_reads_back_whole(const std::string& psv) {
    EXPECT_EQ(test_support::psv_read_back_faults(psv), std::vector<std::string>{});
}

// Every text field of an optical observation holds "|".
const std::string kBarsEverywhere = R"(<?xml version="1.0" encoding="UTF-8"?>
<ades version="2022">
  <obsBlock>
    <obsContext>
      <observatory><mpcCode>568</mpcCode></observatory>
      <observers><name>A|B</name></observers>
    </obsContext>
    <obsData>
      <optical>
        <permID>4|33</permID>
        <provID>2024 A|B</provID>
        <trkSub>t|1</trkSub>
        <obsID>o|1</obsID>
        <mode>C|D</mode>
        <stn>5|8</stn>
        <obsTime>2024-01-01T00:00:00Z|</obsTime>
        <ra>10</ra>
        <dec>20</dec>
        <rmsRA>0|1</rmsRA>
        <rmsDec>0|2</rmsDec>
        <astCat>Gaia|3</astCat>
        <mag>1|2</mag>
        <rmsMag>0|1</rmsMag>
        <band>V|</band>
        <photCat>Gaia|3</photCat>
        <notes>K|</notes>
        <remarks>seeing 2|3</remarks>
      </optical>
    </obsData>
  </obsBlock>
</ades>
)";

TEST(PsvValues, AValueHoldingABarIsLeftOutAndReportedNeverQuoted) {
    for (const Format target : {Format::ades_psv(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2017)}) {
        SCOPED_TRACE(std::string(target.name()));
        const Converted converted = convert_to(kBarsEverywhere, target);
        EXPECT_EQ(converted.output.find('"'), std::string::npos) << converted.output;
        EXPECT_NE(converted.output.find("! name A|B\n"), std::string::npos);  // a keyword line holds it
        expect_reads_back_whole(converted.output);
        const SkippedKind* bars = kind_starting(converted.report, "value holding \"|\" left out (PSV has no quoting)");
        ASSERT_NE(bars, nullptr);
        EXPECT_EQ(bars->count, 16u);
        EXPECT_EQ(bars->first.line_number, 9u);  // the optical element
    }
    // XML holds every one of them.
    const Converted xml = convert_to(kBarsEverywhere, Format::ades_xml(AdesVersion::V2022));
    EXPECT_NE(xml.output.find("<remarks>seeing 2|3</remarks>"), std::string::npos);
    EXPECT_EQ(kind_starting(xml.report, "value holding"), nullptr);
}

const std::string kFltrFixture = "psv/fltr_2022.psv";

TEST(PsvFltr, KeptInPsv2022AndReportedWhereTheTargetHasNoPlaceForIt) {
    const std::string input = test_support::read_bytes(test_support::fixture(kFltrFixture));
    const Converted same = convert_to(input, Format::ades_psv(AdesVersion::V2022));
    EXPECT_TRUE(same.report.empty()) << same.report.front().reason;
    EXPECT_NE(same.output.find("|band|fltr|photCat|"), std::string::npos) << same.output;
    EXPECT_NE(same.output.find("|G|C|Gaia3E|"), std::string::npos);
    EXPECT_NE(same.output.find("|G|R|Gaia3E|"), std::string::npos);
    expect_reads_back_whole(same.output);
    // Written again, the output comes back byte for byte.
    EXPECT_EQ(convert_to(same.output, Format::ades_psv(AdesVersion::V2022)).output, same.output);

    for (const Format target : {Format::ades_psv(AdesVersion::V2017), Format::ades_xml(AdesVersion::V2022),
                                Format::ades_xml(AdesVersion::V2017), Format::obs80()}) {
        SCOPED_TRACE(std::string(target.name()));
        const Converted converted = convert_to(input, target);
        EXPECT_EQ(converted.output.find("fltr"), std::string::npos);
        const SkippedKind* fltr = kind_starting(converted.report, "PSV fltr column left out");
        ASSERT_NE(fltr, nullptr);
        EXPECT_EQ(fltr->count, 3u);
        EXPECT_EQ(fltr->first.line_number, 18u);
    }
}

// The toolkit's psvtoxml converts such a file too: the column is left out of the data elements
// and reported once, instead of the whole file refused.
TEST(PsvFltr, PsvtoxmlConvertsTheFileAndReportsTheColumn) {
    const test_support::ScratchDir dir;
    std::ostringstream report;
    std::ostringstream warnings;
    ades::psvtoxml(test_support::fixture(kFltrFixture), dir / "out.xml", "UTF-8", "UTF-8", report, {}, &warnings);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(warnings.str(), "line 17: column 'fltr' is no child of optical; its values are left out\n");
    const std::string xml = test_support::read_bytes(dir / "out.xml");
    EXPECT_NE(xml.find("<band>G</band>"), std::string::npos);
    EXPECT_EQ(xml.find("fltr"), std::string::npos);
    EXPECT_EQ(test_support::general_schema_errors(xml), std::vector<std::string>{});
}

TEST(PsvFltr, StandsInForAMissingBand) {
    const AstrometryDocument document =
        parse_ades_psv("# version=2022\npermID|obsTime|ra|dec|stn|fltr\n433|2024-01-01T00:00:00Z|1|2|568|R\n");
    ASSERT_EQ(document.observations.size(), 1u);
    EXPECT_EQ(document.observations[0].band, "R");
    EXPECT_EQ(document.observations[0].fltr, "R");
}

TEST(PsvColumns, UnknownAndRepeatedColumnsAreReportedOncePerTable) {
    const std::string psv =
        "# version=2022\n"
        "permID|obsTime|ra|dec|stn|colour|ra|filterWheel\n"
        "433|2024-01-01T00:00:00Z|1|2|568|blue|3|4\n"
        "433|2024-01-02T00:00:00Z|1|2|568|red|3|4\n";
    const AstrometryDocument document = parse_ades_psv(psv);
    ASSERT_EQ(document.skipped.size(), 2u);
    EXPECT_EQ(document.skipped[0].reason, "PSV columns that are no ADES fields left out: colour, filterWheel");
    EXPECT_EQ(document.skipped[1].reason, "PSV columns named twice, the later one read: ra");
    EXPECT_EQ(document.skipped[0].line_number, 2u);
    EXPECT_EQ(document.observations[0].ra_deg, 3.0);
    // The local checks list them too, so that the input does not validate as OK.
    EXPECT_EQ(validate_text(psv).size(), 2u);

    // Thousands of unknown columns make one report naming a few.
    std::string wide = "# version=2022\npermID|obsTime|ra|dec|stn";
    for (int column = 0; column < 20000; ++column) wide += "|c" + std::to_string(column);
    wide += "\n433|2024-01-01T00:00:00Z|1|2|568\n";
    const AstrometryDocument many = parse_ades_psv(wide);
    ASSERT_EQ(many.skipped.size(), 1u);
    EXPECT_TRUE(many.skipped[0].reason.ends_with("c6, c7 and 19992 more")) << many.skipped[0].reason;
}

}  // namespace
}  // namespace vantiro
