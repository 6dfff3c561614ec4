// Every 80-column line kind read into the record and written back: satellite, roving and radar
// pairs, offsets, occultations, program codes, references, precisions, column 15 codes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/obs80/obs80.hpp"
#include "reference/mpc80col_lines.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"
#include "text/lines.hpp"
#include "toolkit_checks.hpp"

namespace vantiro {
namespace {

using ades::test::line80;

// Copies each line the cursor yields into an owned string, so the result does not depend on the
// storage behind the view.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    text::LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) lines.emplace_back(line);
    return lines;
}

// The observation lines of an 80-column text: neither header nor blank.
std::vector<std::string> observation_lines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::string& line : lines_of(text)) {
        // Size is counted in bytes; header lines such as "COD 568" are shorter and fall out.
        if (line.size() == 80) lines.push_back(std::move(line));
    }
    return lines;
}

// Lines of every kind the reference decoder reads: the toolkit's round-trip table, the
// pairs, and a B1950 line.
std::string every_line_kind() {
    // Starts from the round-trip fixture, then appends the three two-line pairs, each ending in a
    // newline so the last line is complete.
    std::string text = test_support::read_bytes(test_support::fixture("mpc80col/roundtrip.obs80"));
    for (const std::string& line :
         {ades::test::satelliteFirstLine, ades::test::satelliteSecondLine, ades::test::roverFirstLine,
          ades::test::roverSecondLine, ades::test::radarFirstLine, ades::test::radarSecondLine}) {
        text += line + "\n";
    }
    return text;
}

TEST(Obs80EveryKind, ReadsPairsAsOneObservationEachWithEveryField) {
    const std::string text = "COD C51\n" + ades::test::satelliteFirstLine + "\n" + ades::test::satelliteSecondLine +
                             "\n" + ades::test::radarFirstLine + "\n" + ades::test::radarSecondLine + "\n";
    // Keep stores the source lines on each observation, and Archive fills archive-only fields.
    // Four pair lines give two observations with nothing skipped.
    const AstrometryDocument document = parse_obs80(text, nullptr, RawObs80Lines::Keep, Obs80Fields::Archive);
    EXPECT_EQ(document.skipped, SkippedLines{});
    ASSERT_EQ(document.observations.size(), 2u);

    const Observation& satellite = document.observations[0];
    EXPECT_EQ(satellite.kind, ObservationKind::Optical);
    // The satellite's second line supplies a position in ICRF_KM about centre 399 with a 0.01
    // precision.
    EXPECT_EQ(satellite.fields.get(AdesFieldId::sys), "ICRF_KM");
    EXPECT_EQ(satellite.fields.get(AdesFieldId::ctr), "399");
    EXPECT_FALSE(satellite.fields.get(AdesFieldId::pos1).empty());
    EXPECT_EQ(satellite.fields.get(AdesFieldId::precRA), "0.01");
    EXPECT_EQ(satellite.mode, "CCD");
    // The raw text of a pair is both lines joined by one newline, with none at the end.
    EXPECT_EQ(satellite.raw_obs80, ades::test::satelliteFirstLine + "\n" + ades::test::satelliteSecondLine);

    // The radar pair gives one observation with transmitter and receiver 251 and both delay and
    // frequency filled.
    const Observation& radar = document.observations[1];
    EXPECT_EQ(radar.kind, ObservationKind::Radar);
    EXPECT_EQ(radar.perm_id, "433");
    EXPECT_EQ(radar.fields.get(AdesFieldId::trx), "251");
    EXPECT_EQ(radar.fields.get(AdesFieldId::rcv), "251");
    EXPECT_FALSE(radar.fields.get(AdesFieldId::delay).empty());
    EXPECT_FALSE(radar.fields.get(AdesFieldId::frq).empty());
}

TEST(Obs80EveryKind, ColumnCodesBecomeTheirAdesFields) {
    // One line built by line80 from pieces placed at 1-based columns, the field its column codes
    // should set, and the expected mode.
    const struct Case {
        std::string line;
        AdesFieldId field;
        std::string value;
        std::string mode;
    } cases[] = {
        {line80({{1, "00433"}, {15, " 1898 08 14.96732 21 31 50.8  -05 57 43"}, {78, "000"}}), AdesFieldId::precDec,
         "1", "PHO"},
        {line80({{1, "00433"}, {15, "A1954 10 28.53048 09 53 23.37 +18 44 42.1"}, {78, "662"}}), AdesFieldId::subFrm,
         "B1950.0", "PHo"},
        {line80({{1, "00433"}, {13, "*"}, {15, "X1960 09 24.46184 00 42 27.17 +00 55 44.5"}, {78, "675"}}),
         AdesFieldId::deprecated, "X", "CCD"},
        {line80({{1, "00433"}, {15, "C2015 10 13.08015704 13 52.281-02 06 45.33"}, {72, "t~1YjB"}, {78, "Y28"}}),
         AdesFieldId::ref, "MPS  631825", "CCD"},
        {line80({{1, "00433"}, {15, "C2015 10 13.08015704 13 52.281-02 06 45.33"}, {78, "Y28"}}),
         AdesFieldId::precRA, "0.001", "CCD"},
        {line80({{1, "00433"}, {14, "4C2019 10 04.62400 23 25 58.25 +04 03 54.3"}, {78, "675"}}), AdesFieldId::prog,
         "04", "CCD"},
    };
    // Each line is parsed alone, in archive form, so its fields can be checked one at a time.
    for (const Case& c : cases) {
        const AstrometryDocument document = parse_obs80(c.line + "\n", nullptr, RawObs80Lines::Keep, Obs80Fields::Archive);
        ASSERT_EQ(document.observations.size(), 1u) << c.line;
        const Observation& observation = document.observations[0];
        EXPECT_EQ(observation.fields.get(c.field), c.value) << c.line;
        EXPECT_EQ(observation.mode, c.mode) << c.line;
    }
    // A submission leaves the archive-only fields out.
    const AstrometryDocument submission = parse_obs80(cases[1].line + "\n");
    EXPECT_FALSE(submission.observations[0].fields.has(AdesFieldId::subFrm));
    EXPECT_FALSE(submission.observations[0].fields.has(AdesFieldId::precTime));
}

// Archive form is selected by the last argument. Each target must take every line without a skip,
// and converting back must give the same 80-column lines in the same order; header lines are not
// compared.
TEST(Obs80EveryKind, ArchiveFormGivesBackEveryLineThroughEachAdesTarget) {
    const std::string input = every_line_kind();
    const std::vector<std::string> original = observation_lines(input);
    for (const char* target : {"ades-xml-2022", "ades-psv-2022"}) {
        SkippedLines skipped;
        const std::string ades = convert_text(input, target, "", "", "merge", true, nullptr, &skipped, true);
        EXPECT_EQ(skipped, SkippedLines{}) << target;
        const std::string back = convert_text(ades, "obs80");
        EXPECT_EQ(observation_lines(back), original) << target << "\n" << ades;
    }
}

// Both submission and archive forms, in both schema versions, are checked. The XML must show no
// general schema errors, and each PSV, read back to XML by the helper, must not contain "failed".
TEST(Obs80EveryKind, EveryAdesOutputPassesTheToolkitInBothForms) {
    const std::string input = every_line_kind();
    for (const bool archive : {false, true}) {
        for (const char* version : {"2017", "2022"}) {
            const std::string xml =
                convert_text(input, std::string("ades-xml-") + version, "", "", "merge", true, nullptr, nullptr, archive);
            EXPECT_EQ(test_support::general_schema_errors(xml), std::vector<std::string>{}) << version << archive;
            const std::string psv =
                convert_text(input, std::string("ades-psv-") + version, "", "", "merge", true, nullptr, nullptr, archive);
            const std::string read_back = test_support::psvtoxml_of(psv);
            EXPECT_EQ(read_back.find("failed"), std::string::npos) << read_back << "\n" << psv;
        }
    }
}

TEST(Obs80EveryKind, HeaderLinesOfAnyLengthStayHeaderLines) {
    // Ninety characters after "CON " make a line of 94, longer than an observation line, yet it is
    // still read as a header. The contact keeps all 90 characters, and the COD line after the
    // observation is taken without a skip.
    const std::string contact = "CON " + std::string(90, 'x');
    const AstrometryDocument document =
        parse_obs80(contact + "\n" + ades::test::opticalLine + "\n" + "COD 568\n");
    EXPECT_EQ(document.header.contact, std::string(90, 'x'));
    EXPECT_EQ(document.skipped, SkippedLines{});
    EXPECT_EQ(document.observations.size(), 1u);
}

TEST(Obs80EveryKind, ReportsEverySkippedOrChangedLineWithItsNumberAndText) {
    const std::string long_line = ades::test::opticalLine + "extra";
    const std::string text = "COD 568\n" + ades::test::satelliteSecondLine + "\n" + ades::test::radarFirstLine + "\n" +
                             ades::test::opticalLine + "\nnot an observation at all\n" + long_line + "\n";
    const AstrometryDocument document = parse_obs80(text);
    ASSERT_EQ(document.skipped.size(), 4u);
    EXPECT_EQ(document.skipped[0].line_number, 2u);
    EXPECT_EQ(document.skipped[0].text, ades::test::satelliteSecondLine);
    EXPECT_EQ(document.skipped[1].line_number, 3u);
    EXPECT_EQ(document.skipped[1].text, ades::test::radarFirstLine);
    EXPECT_EQ(document.skipped[2].line_number, 5u);
    EXPECT_EQ(document.skipped[3].line_number, 6u);
    EXPECT_EQ(document.skipped[3].reason, "line cut to 80 columns");
    EXPECT_EQ(document.observations.size(), 2u);
}

}  // namespace
}  // namespace vantiro
