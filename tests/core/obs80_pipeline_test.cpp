// OBS80 through the conversion pipeline: to and from the other formats and back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "obs80_sample_lines.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

// The columns an ADES record carries over: identifier, notes, date, RA, Dec, magnitude, band,
// catalogue and station. The discovery mark and the code of a mode ADES lacks are not part of an
// ADES record.
std::string carried_columns(const std::string& line) {
    // Slices by zero-based offset: 0-11 identifier, 13 notes, 15-55 date through Dec, 65-71
    // magnitude, band and catalogue, and 77-79 station. Offsets 12, 14, 56-64 and 72-76 are left
    // out of the comparison.
    return line.substr(0, 12) + "|" + line.substr(13, 1) + "|" + line.substr(15, 41) + "|" + line.substr(65, 7) +
           "|" + line.substr(77, 3);
}

// The last line of a text that ends in LF.
std::string last_line(const std::string& text) {
    // Searching back from size()-2 skips the final LF, so rfind finds the break before the last
    // line; if there is none, npos + 1 wraps to 0 and the whole text is taken.
    const std::size_t start = text.rfind('\n', text.size() - 2) + 1;
    // The length stops before the trailing LF.
    return text.substr(start, text.size() - 1 - start);
}

class Obs80ThroughAdes : public testing::TestWithParam<const char*> {};

// Each sample goes to the parameter's ADES format and back. The OBS80 output starts with header
// lines, so only its last line is compared, and it is compared against the rebuilt form because
// the writer rounds days and seconds.
TEST_P(Obs80ThroughAdes, KeepsTheColumnsAnAdesRecordCarries) {
    for (const test_support::SampleLine& sample : test_support::kSampleLines) {
        const std::string ades = convert_text(sample.line, GetParam());
        const std::string back = convert_text(ades, "obs80");
        EXPECT_EQ(carried_columns(last_line(back)), carried_columns(sample.rebuilt)) << sample.kind << "\n" << ades;
    }
}

// Covers both ADES layouts in both versions.
INSTANTIATE_TEST_SUITE_P(Targets, Obs80ThroughAdes, testing::Values("ades-psv-2017", "ades-psv-2022", "ades-xml-2017", "ades-xml-2022"));

// Builds one OBS80 text from all samples and converts it into each format. Each result is then
// converted into every format and parsed back, checking that no observation and no observer name
// is lost on any path.
TEST(Obs80Pipeline, EverySourceConvertsToEveryTarget) {
    std::string obs80 = "COD G96\nOBS J. Doe\n";
    for (const test_support::SampleLine& sample : test_support::kSampleLines) {
        obs80 += std::string(sample.line) + "\n";
    }
    const std::size_t count = std::size(test_support::kSampleLines);
    const char* const formats[] = {"obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017", "ades-psv-2022"};
    for (const char* source : formats) {
        const std::string input = convert_text(obs80, source);
        for (const char* target : formats) {
            const std::string output = convert_text(input, target, source);
            const AstrometryDocument document = parse_text(output, target);
            EXPECT_EQ(document.observations.size(), count) << source << " -> " << target;
            EXPECT_EQ(document.header.observers, (TextList{"J. Doe"})) << source << " -> " << target;
        }
    }
}

// Header lines come back in the writer's order, COD before OBS, while the observation line is kept
// verbatim under both target names and with the boolean option both true and false.
TEST(Obs80Pipeline, Obs80ToObs80KeepsTheLinesWhateverTheOption) {
    const std::string line = test_support::kSampleLines[0].line;
    const std::string input = "OBS J. Doe\nCOD G96\n" + line + "\n";
    const std::string expected = "COD G96\nOBS J. Doe\n" + line + "\n";
    EXPECT_EQ(convert_text(input, "mpc80", "", "", "merge", true), expected);
    EXPECT_EQ(convert_text(input, "obs80", "obs80", "", "merge", false), expected);
}

// With the option true, both identifiers are packed into columns 1-12; with false, only the
// permanent number is written. 02:57:46.598 is 10666.598 s of 86400, giving .123456 of a day, and
// 150.15° / 15 gives 10 h 00 m 36.00 s.
TEST(Obs80Pipeline, PsvToObs80PacksIdentifiersAsChosen) {
    const std::string psv =
        "# version 2022\n"
        "permID|provID|mode|stn|obsTime|ra|dec|mag|band|astCat\n"
        "433|1898 DQ|CCD|G96|2024-01-05T02:57:46.598Z|150.15|-0.5|18.5|V|Gaia3\n";
    EXPECT_EQ(convert_text(psv, "obs80"),
              "COD G96\n00433I98D00Q  C2024 01 05.12345610 00 36.00 -00 30 00.0          18.5 VW     G96\n");
    EXPECT_EQ(convert_text(psv, "obs80", "", "", "merge", false),
              "COD G96\n00433         C2024 01 05.12345610 00 36.00 -00 30 00.0          18.5 VW     G96\n");
}

// Putting 'R' at offset 14, the mode column, makes the line fail to match. Its warning comes
// first, and "No observations found." is added only when no line was read.
TEST(Obs80Pipeline, ValidationListsReaderWarningsFirst) {
    const std::string good = test_support::kSampleLines[1].line;
    std::string radar = good;
    radar[14] = 'R';
    const std::string invalid = "Skipped invalid OBS80 line: Invalid MPC80COL line (no match for line)";
    EXPECT_EQ(validate_text(radar + "\n" + good + "\n"), (std::vector<std::string>{invalid}));
    EXPECT_EQ(validate_text(radar + "\n"), (std::vector<std::string>{invalid, "No observations found."}));
}

}  // namespace
}  // namespace vantiro
