// Hostile inputs through the engine's entry points: each ends in an output or in one of the
// engine's own failures with a message, never in a crash, a hang or another kind of exception.

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "support/hostile_inputs.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

using namespace test_support;
using namespace std::string_literals;

// Runs `step` and gives its failure message, or nothing when it succeeded. Any failure that is
// not the engine's own escapes and fails the test.
std::optional<std::string> engine_failure(const std::function<void()>& step) {
    // Only ConversionError and XmlParseError count as the engine's own; any other exception leaves
    // this function uncaught, and gtest reports it as a failure.
    try {
        step();
        return std::nullopt;
    } catch (const ConversionError& error) {
        return std::string(error.what());
    } catch (const xml::XmlParseError& error) {
        return std::string(error.what());
    }
}

// Detection, block counting, conversion to every target in both block modes, and validation.
void expect_every_entry_point_copes(const std::string& text, const std::string& filename = {}) {
    // Detection must always name some format, and block counting must find at least one block,
    // even for empty or garbage text.
    EXPECT_FALSE(detect_format_text(text, filename).empty());
    EXPECT_GE(count_ades_blocks(text, {}, filename), 1u);
    // Five targets in two block modes make ten conversions per input; each may fail, but only with
    // a non-empty message.
    for (const std::string_view target : target_formats()) {
        for (const char* mode : {"merge", "separate"}) {
            const auto failure = engine_failure([&] { convert_text(text, target, {}, filename, mode); });
            if (failure) {
                EXPECT_FALSE(failure->empty());
            }
        }
    }
    // Validation follows the same rule as conversion.
    const auto failure = engine_failure([&] { validate_text(text, {}, filename); });
    if (failure) {
        EXPECT_FALSE(failure->empty());
    }
}

TEST(HostileInput, LineOfMegabytesIsCutToItsColumnsWithAWarning) {
    // Eight megabytes on one line with no line break take the path that cuts a line to 80 columns.
    const std::string line = huge_line(8 * kMegabyte);
    expect_every_entry_point_copes(line);
    const auto findings = validate_text(line);
    ASSERT_FALSE(findings.empty());
    // The warning quotes the first 24 characters of the line.
    EXPECT_EQ(findings.front(), "Line truncated to 80 columns: " + line.substr(0, 24));
    EXPECT_EQ(findings.size(), 1u) << findings.back();  // the first 80 columns are an observation

    // Eight megabytes inside a PSV field, and below sixteen megabytes of XML element text, must
    // also end without a crash.
    expect_every_entry_point_copes("# version 2022\npermID|obsTime|ra|dec\n1|" + huge_line(8 * kMegabyte) + "|1|2\n");
    expect_every_entry_point_copes("<ades version=\"2022\"><obsBlock><obsData><optical><remarks>" +
                                   std::string(16 * kMegabyte, 'x') + "</remarks></optical></obsData></obsBlock></ades>");
}

TEST(HostileInput, NulBytesAndMalformedBytes) {
    // Puts a NUL at index 26 or index 7 of a valid observation line, and overwrites bytes 71 and
    // 72 with a malformed two-byte sequence.
    std::string nul_in_day = kObservationLine;
    nul_in_day[26] = '\0';
    std::string nul_in_identifier = kObservationLine;
    nul_in_identifier[7] = '\0';
    std::string malformed = kObservationLine;
    malformed.replace(71, 2, "\xc3\x28");
    // The "s" suffix makes each left operand a std::string, so appending '\0' keeps the NUL in the
    // text instead of adding it to a pointer.
    const std::vector<std::string> inputs = {
        nul_in_day,
        nul_in_identifier + "\n" + kObservationLine,
        "# version 2022\npermID|obsTime|ra|dec\n1"s + '\0' + "|2024-01-05T00:00:00Z|1|2\n",
        "<ades version=\"2022\"><obsBlock><obsData><optical><permID>1"s + '\0' +
            "</permID></optical></obsData></obsBlock></ades>",
        "<ades version=\"2022\"><obsBlock><obsData><optical><permID>\xff\xfe</permID></optical></obsData></obsBlock></ades>",
        malformed,
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input.substr(0, 40));
        expect_every_entry_point_copes(input);
    }
}

TEST(HostileInput, BinaryFilesReadThroughTheDecodingPolicy) {
    const ScratchDir scratch;
    // Eight seeded 64 KiB files, each given a .psv name so detection has a file name hint; reading
    // them through read_text applies the same encoding fallback a real file gets.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const std::string name = "binary" + std::to_string(seed) + ".psv";
        write_bytes(scratch / name, binary_bytes(64 * 1024, seed));
        const std::string text = read_text((scratch / name).string());
        expect_every_entry_point_copes(text, name);
    }
}

TEST(HostileInput, TruncatedFilesFailWithTheParsersMessageOrReadWhatIsThere) {
    const std::string xml =
        "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><obsBlock><obsData><optical><trkSub>A1</trkSub>"
        "<obsTime>2024-01-05T12:00:00Z</obsTime><ra>1</ra><dec>2</dec><stn>568</stn></optical></obsData></obsBlock></ades>\n";
    // Tries prefixes every 7 bytes, starting from the empty one, so cut points land inside tags,
    // inside text and inside the declaration.
    for (std::size_t size = 0; size < xml.size(); size += 7) {
        expect_every_entry_point_copes(xml.substr(0, size));
    }
    // Cutting the document at half must fail in the parser rather than read part of it, and the
    // message must name a line.
    try {
        parse_text(xml.substr(0, xml.size() / 2), "ades-xml-2022");
        FAIL() << "a truncated document was read";
    } catch (const xml::XmlParseError& error) {
        EXPECT_NE(std::string(error.what()).find("line"), std::string::npos) << error.what();
    }
}

TEST(HostileInput, DeepNestingStopsAtTheParsersDepthLimit) {
    // 100,000 nested elements: detection and conversion cope, the text still counts as one block,
    // and a full parse stops with a parse error.
    const std::string xml = deeply_nested_xml(100'000);
    expect_every_entry_point_copes(xml);
    EXPECT_EQ(count_ades_blocks(xml), 1u);
    EXPECT_THROW(parse_text(xml), xml::XmlParseError);
}

TEST(HostileInput, EntityBombsAreRefused) {
    // Both entity-expansion documents must be refused by the XML parser rather than expanded.
    for (const std::string& xml : {billion_laughs_xml(), quadratic_blowup_xml()}) {
        expect_every_entry_point_copes(xml);
        EXPECT_THROW(parse_ades_xml(xml), xml::XmlParseError);
    }
}

TEST(HostileInput, ExternalEntitiesAreNeverLoaded) {
    const ScratchDir scratch;
    write_bytes(scratch / "secret.txt", "TOP-SECRET-CONTENT");
    // The entity points at a real file in the scratch folder, so any loading would put its content
    // into an output or a message.
    const std::string xml = external_entity_xml("file://" + (scratch / "secret.txt").string());
    expect_every_entry_point_copes(xml);
    for (const std::string_view target : target_formats()) {
        // The check runs inside the lambda because conversion may throw, and if it does, the
        // failure message must not carry the content either.
        const auto failure = engine_failure([&] {
            EXPECT_EQ(convert_text(xml, target).find("TOP-SECRET"), std::string::npos) << target;
        });
        if (failure) {
            EXPECT_EQ(failure->find("TOP-SECRET"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace vantiro
