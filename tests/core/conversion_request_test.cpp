// The typed request: format names both ways, user spellings, the examined input (source and
// blocks found once), and the request-taking entry point against the named one.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/conversion_request.hpp"
#include "core/errors.hpp"
#include "core/examined_input.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

const std::string kTwoPsvBlocks =
    "# version=2017\n# observatory\n! mpcCode 568\npermID|obsTime|ra|dec|stn\n433|2024-01-15T10:20:30Z|10|20|568\n"
    "# observatory\n! mpcCode 691\npermID|obsTime|ra|dec|stn\n434|2024-01-15T10:20:30Z|11|21|691\n";

TEST(Format, EveryTargetNameRoundTripsAndAliasesParse) {
    // Every target name must come back unchanged through format_named and name().
    for (const std::string_view name : target_formats()) {
        const std::optional<Format> format = format_named(name);
        ASSERT_TRUE(format.has_value()) << name;
        EXPECT_EQ(format->name(), name);
    }
    // format_named takes only canonical names. parse_format trims, ignores case and maps aliases:
    // " XML " gives ADES XML 2022, and "mpc80" gives obs80.
    EXPECT_EQ(format_named("xml"), std::nullopt);  // aliases are user spellings only
    EXPECT_EQ(parse_format(" XML "), Format::ades_xml(AdesVersion::V2022));
    EXPECT_EQ(parse_format("mpc80"), Format::obs80());
    EXPECT_EQ(parse_format("ADES-PSV-2017"), Format::ades_psv(AdesVersion::V2017));
    EXPECT_EQ(parse_format("foo"), std::nullopt);
    EXPECT_EQ(block_mode_named("separate"), BlockMode::Separate);
    // block_mode_named is case-sensitive, so "Merge" gives no mode.
    EXPECT_EQ(block_mode_named("Merge"), std::nullopt);
}

TEST(DetectedFormat, NamesAndReadableFormats) {
    EXPECT_EQ(detect_input_format("<root/>").name(), "xml");
    // Non-ADES XML gets a detected name but has no readable format.
    EXPECT_EQ(detect_input_format("<root/>").readable(), std::nullopt);
    const DetectedFormat psv = detect_input_format("obsTime|ra\n1|2\n");
    EXPECT_EQ(psv.name(), "ades-psv");
    // Versionless PSV is read as 2022.
    EXPECT_EQ(psv.readable(), Format::ades_psv(AdesVersion::V2022));
    for (const std::string_view name : {"obs80", "ades-xml-2017", "ades-psv", "xml"}) {
        EXPECT_EQ(DetectedFormat::named(name)->name(), name);
    }
    // Detection calls PSV "ades-psv"; the user spelling "psv" is not a detected name.
    EXPECT_EQ(DetectedFormat::named("psv"), std::nullopt);
}

TEST(ExaminedInput, ResolvesTheSourceOnceAndFindsTheBlocks) {
    const ExaminedInput detected(kTwoPsvBlocks, ConversionRequest{});
    // The version comes from the first block's header, and both blocks are found in the same
    // examination.
    EXPECT_EQ(detected.source().name(), "ades-psv-2017");
    EXPECT_EQ(detected.blocks().size(), 2u);

    // Drops the first line, "# version=2017", so that the version must come from the selected
    // source.
    const std::string without_version = kTwoPsvBlocks.substr(kTwoPsvBlocks.find('\n') + 1);
    const ExaminedInput selected(without_version,
                                 ConversionRequest{.source = Format::ades_psv(AdesVersion::V2017)});
    EXPECT_EQ(selected.source().name(), "ades-psv-2017");

    try {
        // The constructor throws when the selected source differs from the one detected, naming
        // both in the message.
        const ExaminedInput mismatch(kTwoPsvBlocks, ConversionRequest{.source = Format::obs80()});
        FAIL() << "no failure";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Selected source format 'obs80' does not match detected format 'ades-psv-2017'.");
    }
}

TEST(Convert, TheRequestGivesWhatTheNamedFormGives) {
    // For each target and both modes, convert with a request and an ExaminedInput must give
    // exactly what convert_text gives with the equivalent names.
    for (const BlockMode mode : {BlockMode::Merge, BlockMode::Separate}) {
        for (const std::string_view target : target_formats()) {
            const ConversionRequest request{.target = *format_named(target), .block_mode = mode};
            SkippedLines skipped;
            EXPECT_EQ(convert(request, ExaminedInput(kTwoPsvBlocks, request), nullptr, &skipped),
                      convert_text(kTwoPsvBlocks, target, {}, {}, block_mode_name(mode)))
                << target << " " << block_mode_name(mode);
        }
    }
}

}  // namespace
}  // namespace vantiro
