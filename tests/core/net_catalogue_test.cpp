// The submission form of an 80-column report whose column 72 is blank: astCat comes from the NET
// header line, else UNK, the change is reported, and the output passes the submission schema.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/obs80/net_catalogue.hpp"
#include "core/obs80/tel_line.hpp"
#include "core/pipeline.hpp"
#include "core/skipped_lines.hpp"
#include "reference/packUtil/packUtil_codes.hpp"
#include "support/test_files.hpp"
#include "toolkit_checks.hpp"
#include "support/build_paths.hpp"

namespace vantiro {
namespace {

TEST(NetCatalogue, NamesObserversWriteGiveTheAdesCode) {
    const struct {
        std::string_view network;
        std::optional<std::string_view> code;
    } cases[] = {
        {"UCAC-4", "UCAC4"},        {"UCAC4", "UCAC4"},          {"Gaia DR2", "Gaia2"},
        {"GAIA-DR2", "Gaia2"},      {"Gaia-DR1", "Gaia1"},       {"Gaia EDR3", "Gaia3E"},
        {"2MASS", "2MASS"},         {"USNO-B1.0", "USNOB1"},     {"GSC-1.2", "GSC1.2"},
        {"GSC-ACT", "GSCACT"},      {"Pan-STARRS DR1", "PS1_DR1"}, {"USNO-SA 2.0", "USNOSA2"},
        {"Tycho-2", "Tyc2"},        {"  PPMXL ", "PPMXL"},       {"ucac-2", "UCAC2"},
        {"", std::nullopt},         {"APASS", std::nullopt},     {"UCAC-4 + APASS", std::nullopt},
        {"UNK", std::nullopt},      {"Gaia DR2 (2018)", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.network));
        EXPECT_EQ(net_catalogue(c.network), c.code);
    }
}

// Every catalogue of column 72 is known by its ADES code, and every code the table gives is one
// the master definition lists (the submission schema refuses any other).
TEST(NetCatalogue, EveryCodeIsOneTheMasterDefinitionLists) {
    const std::string master = test_support::read_bytes(vantiro::test_support::source_dir() / "reference" /
                                                        "data" / "xml" / "adesmaster.xml");
    for (const ades::CodeName& entry : ades::catalogueCodes) {
        if (entry.name == kUnknownCatalogue) continue;
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_EQ(net_catalogue(entry.name), entry.name);
        EXPECT_NE(master.find("<enumeration value=\"" + std::string(entry.name) + "\""), std::string::npos);
    }
}

const std::string kHeader =
    "COD F65\n"
    "CON LCO, 6740 Cortona Drive Suite 102, Goleta, CA 93117\n"
    "CON [tlister@lco.global]\n"
    "OBS T. Lister\n"
    "MEA T. Lister\n"
    "TEL 2.0-m f/10 Ritchey-Chretien + CCD\n";
// Two lines with column 72 blank, one with a catalogue code of its own.
const std::string kLines =
    "     K15X54S  C2015 12 05.41028900 30 24.00 +32 45 18.0          20.7 G      F65\n"
    "     K15X54S  C2015 12 05.42028900 30 25.00 +32 45 19.0          20.8 G      F65\n"
    "     K15X54S  C2015 12 05.43028900 30 26.00 +32 45 20.0          20.9 GV     F65\n";

struct Converted {
    std::string output;
    std::vector<SkippedKind> changed;
};

Converted convert_report(const std::string& text, Format target, bool archive = false) {
    ConversionRequest request;
    request.target = target;
    request.options.archive = archive;
    SkippedLines skipped;
    std::string output = convert(request, text, nullptr, &skipped);
    return {std::move(output), summarize_skipped_lines(skipped)};
}

std::size_t occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(SubmissionForm, AstCatComesFromTheNetLineElseUnkAndPassesTheSubmissionSchema) {
    const struct {
        std::string net_line;
        std::string_view ast_cat;
        std::string_view reason;
    } cases[] = {
        {"NET UCAC-4\n", "UCAC4", "astCat UCAC4 taken from the header line NET UCAC-4 (column 72 blank)"},
        {"NET Gaia DR2\n", "Gaia2", "astCat Gaia2 taken from the header line NET Gaia DR2 (column 72 blank)"},
        {"NET APASS\n", "UNK",
         "astCat UNK written (column 72 blank, and the header line NET APASS names no catalogue known)"},
        {"", "UNK", "astCat UNK written (column 72 blank, and no NET header line names the catalogue)"},
    };
    for (const auto& c : cases) {
        for (const Format target : {Format::ades_xml(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2022),
                                    Format::ades_xml(AdesVersion::V2017), Format::ades_psv(AdesVersion::V2017)}) {
            SCOPED_TRACE(c.net_line + " to " + std::string(target.name()));
            const Converted converted = convert_report(kHeader + c.net_line + kLines, target);
            const std::string xml =
                target.is_ades_xml() ? converted.output : test_support::psvtoxml_of(converted.output);
            EXPECT_EQ(test_support::submit_schema_errors(xml), std::vector<std::string>{});
            // The third line names its catalogue (Gaia2) in column 72.
            EXPECT_EQ(occurrences(xml, "<astCat>"), 3u);
            EXPECT_EQ(occurrences(xml, "<astCat>" + std::string(c.ast_cat) + "</astCat>"), c.ast_cat == "Gaia2" ? 3u : 2u);
            // A NET line naming no catalogue known is carried nowhere, which is said as well.
            const bool net_left_out = c.net_line == "NET APASS\n";
            ASSERT_EQ(converted.changed.size(), net_left_out ? 2u : 1u);
            if (net_left_out) {
                EXPECT_EQ(converted.changed[1].reason,
                          "NET left out (it names no catalogue known for astCat, and an ADES context has no element "
                          "for it)");
            }
            EXPECT_EQ(converted.changed[0].reason, c.reason);
            EXPECT_EQ(converted.changed[0].count, 2u);
            EXPECT_EQ(converted.changed[0].first.line_number, c.net_line.empty() ? 7u : 8u);
        }
    }
}

TEST(SubmissionForm, TelescopeSubFieldsComeFromATelLineOfTheMpcForm) {
    const struct {
        std::string_view tel;
        std::optional<TextMap> fields;
    } cases[] = {
        {"2.0-m f/10 Ritchey-Chretien + CCD",
         TextMap{{"aperture", "2.0"}, {"fRatio", "10"}, {"design", "Ritchey-Chretien"}, {"detector", "CCD"}}},
        {"0.35-m Schmidt-Cassegrain + CMOS",
         TextMap{{"aperture", "0.35"}, {"design", "Schmidt-Cassegrain"}, {"detector", "CMOS"}}},
        {"0.5-m reflector", std::nullopt},
        {"2.0-m  f/10 Ritchey-Chretien + CCD", std::nullopt},  // would not compose back the same
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(telescope_fields_of(c.tel), c.fields) << c.tel;

    // A TEL line of another form: the name, with the placeholders the submission schema needs.
    std::string text = kHeader + kLines;
    text.replace(text.find("TEL 2.0-m f/10 Ritchey-Chretien + CCD"), 37, "TEL 0.5-m reflector");
    const Converted converted = convert_report(text, Format::ades_xml(AdesVersion::V2022));
    EXPECT_EQ(test_support::submit_schema_errors(converted.output), std::vector<std::string>{});
    EXPECT_NE(converted.output.find("<name>0.5-m reflector</name>"), std::string::npos) << converted.output;
    ASSERT_EQ(converted.changed.size(), 2u);
    EXPECT_TRUE(converted.changed[1].reason.starts_with("telescope written as its name")) << converted.changed[1].reason;
    // The 80-column output keeps the line.
    EXPECT_NE(convert_report(text, Format::obs80()).output.find("\nTEL 0.5-m reflector\n"), std::string::npos);
}

// The archive form keeps column 72 as it stands, so that the lines come back, and says that the
// NET line is carried nowhere; an 80-column output reuses the lines themselves and the NET line.
TEST(SubmissionForm, ArchiveFormAndObs80OutputLeaveABlankColumn72Alone) {
    const std::string text = kHeader + "NET UCAC-4\n" + kLines;
    const Converted archive = convert_report(text, Format::ades_xml(AdesVersion::V2022), true);
    EXPECT_EQ(occurrences(archive.output, "<astCat>"), 1u);
    ASSERT_EQ(archive.changed.size(), 1u);
    EXPECT_EQ(describe_skipped_kind(archive.changed[0]),
              "1 line: NET left out (an ADES context has no element for it) (first: NET UCAC-4)");
    const Converted obs80 = convert_report(text, Format::obs80());
    EXPECT_NE(obs80.output.find(kLines), std::string::npos);
    EXPECT_TRUE(obs80.changed.empty());
}

}  // namespace
}  // namespace vantiro
