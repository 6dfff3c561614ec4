/*
 * Tests the OBS80 writer. write_obs80 emits the header as three-letter lines in a fixed order and
 * then one line per observation. format_obs80_observation reuses the line an observation was read
 * from when it can, and otherwise rebuilds 80 columns from the fields. A value that cannot be
 * written ends the conversion with ConversionError, while an observation whose line would not read
 * back is left out and reported through convert_text's skipped-lines output. The round-trip cases
 * check that output parses with nothing skipped and that rebuilt samples match kSampleLines column
 * for column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_writer.hpp"
#include "obs80_sample_lines.hpp"
#include "support/named_conversions.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

// Ends every line, the last included, with LF, matching the writer's output.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The expected order is COD, CON, OBS, MEA, TEL, ACK, NET, AC2, COM. The CON lines come from
// contacts, and contact adds no line of its own.
TEST(Obs80Writer, WritesHeaderLinesInOrder) {
    AstrometryDocument document;
    Header& header = document.header;
    header.mpc_code = "G96";
    header.contact = "J. Doe, Observatory X";
    header.contacts = {"J. Doe, Observatory X", "[jdoe@example.org]"};
    header.observers = {"J. Doe", "A. Roe"};
    header.measurers = {"J. Doe"};
    header.telescope = "0.5-m f/8 reflector + CCD";
    header.ack = "batch 17";
    header.network = "Gaia-DR3";
    header.ac2 = "jdoe@example.org";
    header.comments = {"first comment", "second comment"};
    EXPECT_EQ(write_obs80(document), joined({
                                         "COD G96",
                                         "CON J. Doe, Observatory X",
                                         "CON [jdoe@example.org]",
                                         "OBS J. Doe",
                                         "OBS A. Roe",
                                         "MEA J. Doe",
                                         "TEL 0.5-m f/8 reflector + CCD",
                                         "ACK batch 17",
                                         "NET Gaia-DR3",
                                         "AC2 jdoe@example.org",
                                         "COM first comment",
                                         "COM second comment",
                                     }));
}

// An empty document gives empty text. COD comes from the first observation that has a station,
// here the second, and is left out when no observation has one.
TEST(Obs80Writer, CodeComesFromTheFirstStationWithoutHeaderCode) {
    AstrometryDocument document;
    EXPECT_EQ(write_obs80(document), "");

    document.observations.resize(2);
    document.observations[0].trk_sub = "abc";
    document.observations[1].trk_sub = "abc";
    document.observations[1].stn = "F51";
    EXPECT_TRUE(write_obs80(document).starts_with("COD F51\n     abc"));

    document.observations[1].stn.clear();
    EXPECT_TRUE(write_obs80(document).starts_with("     abc"));
}

// Header lines have no 80-column limit: a 100-character comment is written whole on one line.
TEST(Obs80Writer, LongHeaderValuesAreWrittenWhole) {
    AstrometryDocument document;
    document.header.comments = {std::string(100, 'c')};
    EXPECT_EQ(write_obs80(document), "COM " + std::string(100, 'c') + "\n");
}

// As the expected lines show, 433 packs to "00433" and "1898 DQ" to "I98D00Q", lowercase "ccd"
// still gives code C, and Gaia3 gives W. Passing false drops the provisional identifier.
TEST(Obs80Writer, BuildsALineFromAdesFields) {
    Observation observation;
    observation.perm_id = "433";
    observation.prov_id = "1898 DQ";
    observation.discovery = "*";
    observation.notes = "K";
    observation.mode = "ccd";
    observation.obs_time = "2024-01-05T02:57:46.598Z";
    observation.ra_deg = 150.15;
    observation.dec_deg = -0.5;
    observation.mag = "18.5";
    observation.band = "V";
    observation.ast_cat = "Gaia3";
    observation.stn = "G96";
    EXPECT_EQ(format_obs80_observation(observation),
              "00433I98D00Q*KC2024 01 05.12345610 00 36.00 -00 30 00.0          18.5 VW     G96");
    EXPECT_EQ(format_obs80_observation(observation, false),
              "00433       *KC2024 01 05.12345610 00 36.00 -00 30 00.0          18.5 VW     G96");
}

// Without a date or magnitude those columns stay blank, RA and Dec come out as zeros, and an empty
// mode is written as C.
TEST(Obs80Writer, WritesBlanksAndZerosForMissingFields) {
    Observation observation;
    observation.trk_sub = "abc";
    observation.mode = "";
    EXPECT_EQ(format_obs80_observation(observation),
              "     abc      C                 00 00 00.00 +00 00 00.0                         ");
}

TEST(Obs80Writer, LongerFieldsAreCutTo80Columns) {
    Observation observation;
    observation.trk_sub = "abc";
    observation.discovery = "**";
    observation.band = "Vmag";
    observation.obs_time = "2024-01-05";
    observation.ra_deg = 0.0;
    observation.dec_deg = 123.5;  // one column more than the field has
    observation.stn = "G96";
    EXPECT_EQ(format_obs80_observation(observation),
              "     abc    * C2024 01 05.00000000 00 00.00 +123 30 00.0               V      G9");
}

// While raw_obs80 and both coordinates are present, the raw line is written whatever the other
// fields or the packing option hold. A short raw line is padded to 80, and a long one is cut at 80
// characters, not bytes.
TEST(Obs80Writer, ReusesTheLineReadFromObs80) {
    Observation observation;
    observation.raw_obs80 = "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    observation.obs_time = "2030-01-01T00:00:00Z";  // the fields no longer matter
    observation.ra_deg = 1.0;
    observation.dec_deg = 2.0;
    observation.perm_id = "433";
    EXPECT_EQ(format_obs80_observation(observation, true), observation.raw_obs80);
    EXPECT_EQ(format_obs80_observation(observation, false), observation.raw_obs80);

    observation.raw_obs80 = "     K24A01B* C2024 01 05.12345";
    EXPECT_EQ(format_obs80_observation(observation), observation.raw_obs80.str() + std::string(49, ' '));

    observation.raw_obs80 = "     Kométe1* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51xx";
    EXPECT_EQ(format_obs80_observation(observation),
              "     Kométe1* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51");

    observation.raw_obs80 = "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    // Without dec_deg, _can_reuse_raw_obs80 is false, so the line is rebuilt from the fields and
    // perm_id 433 now appears.
    observation.dec_deg.reset();  // without a coordinate the line is rebuilt
    EXPECT_FALSE(_can_reuse_raw_obs80(observation));
    EXPECT_TRUE(format_obs80_observation(observation).starts_with("00433       "));
}

// Month 13 and an identifier "too long id" each throw out of write_obs80 instead of turning into a
// warning.
TEST(Obs80Writer, FailuresEndTheConversion) {
    AstrometryDocument document;
    document.observations.resize(1);
    document.observations[0].trk_sub = "abc";
    document.observations[0].obs_time = "2024-13-01T00:00:00Z";
    EXPECT_THROW(write_obs80(document), ConversionError);

    document.observations[0].obs_time.clear();
    document.observations[0].trk_sub = "too long id";
    EXPECT_THROW(write_obs80(document), ConversionError);
}

// A line break inside a value would start a line of its own: a comment read from XML could
// otherwise put a whole observation line into the output. Such values are refused.
TEST(Obs80Writer, RefusesValuesWithALineBreak) {
    AstrometryDocument document;
    document.observations.resize(1);
    document.observations[0].trk_sub = "abc";
    // The break is checked in header values as well as in observation fields.
    document.header.comments = {"first\n     K24A01B  C2024 01 05.12345 10 00 36.00 +10 00 00.0"};
    try {
        write_obs80(document);
        FAIL() << "written";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot write OBS80: the COM value holds a line break, which would start a line of its own.");
    }

    document.header.comments.clear();
    document.header.mpc_code = "568";
    // Both LF and U+2028 count as breaks in an observation field, and the message counts
    // observations from 1.
    for (const char* station : {"5\n6", "5\u20288"}) {
        document.observations[0].stn = station;
        try {
            write_obs80(document);
            FAIL() << "written";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), "Cannot write OBS80: observation 1 holds a line break, which would start a line of its own.");
        }
    }
}

// Every line written reads back: an artificial satellite named by an international designator
// ("1998-067A") has no place in columns 1-12, and the pair of a moving observer needs a name that
// unpacks, so such observations are reported and left out; a name that fits a single line is
// written there.
TEST(Obs80Writer, WritesOnlyLinesTheReaderTakes) {
    // For both names, the written text parses with nothing skipped, and the left-out report names
    // the artSat exactly once, quoting the name.
    const std::string every_field = test_support::read_bytes(test_support::fixture("python/every_field_2022.xml"));
    for (const std::string art_sat : {"1998-067A", "SAT1"}) {
        std::string input = every_field;
        input.replace(input.find("1998-067A"), 9, art_sat);
        SkippedLines left_out;
        const std::string written = convert_text(input, "obs80", "", "", "merge", true, nullptr, &left_out);
        EXPECT_EQ(parse_obs80(written).skipped, SkippedLines{}) << written;
        // Beside the artSat, the report holds the context entries an 80-column header has no line for.
        const auto names_art_sat = [](const SkippedLine& line) { return line.reason.find("artSat") != std::string::npos; };
        ASSERT_EQ(std::ranges::count_if(left_out, names_art_sat), 1) << art_sat;
        EXPECT_EQ(std::ranges::find_if(left_out, names_art_sat)->text, art_sat);
    }

    // A reference that is no MPC or MPS one keeps its last five characters, which must read back.
    for (const auto& [ref, held] : {std::pair{"MPEC 2023-M77", false}, std::pair{"MPS\"123456", false}, std::pair{"MPC 12345", true}}) {
        std::string input = every_field;
        input.replace(input.find("MPS 123456"), 10, ref);
        SkippedLines left_out;
        const std::string written = convert_text(input, "obs80", "", "", "merge", true, nullptr, &left_out);
        EXPECT_EQ(parse_obs80(written).skipped, SkippedLines{}) << written;
        const auto names_ref = [](const SkippedLine& line) { return line.reason.starts_with("field ref left out"); };
        EXPECT_EQ(std::ranges::count_if(left_out, names_ref), held ? 0 : 1) << ref;
        EXPECT_EQ(written.find("3-M77"), std::string::npos);
    }

    // A short artSat name is written as a single line with SAT1 in columns 9-12; 02:57:46.080 is
    // 10666.08 s of 86400, giving .123450 of a day.
    AstrometryDocument document;
    document.header.mpc_code = "568";
    Observation& satellite = document.observations.emplace_back();
    satellite.art_sat = "SAT1";
    satellite.raw_id = "SAT1";
    satellite.stn = "568";
    satellite.obs_time = "2014-09-23T02:57:46.080Z";
    satellite.ra_deg = 188.736621;
    satellite.dec_deg = -0.5;
    const std::string written = write_obs80(document);
    EXPECT_NE(written.find("\n        SAT1  C2014 09 23.123450"), std::string::npos) << written;
    EXPECT_EQ(parse_obs80(written).skipped, SkippedLines{}) << written;
}

// An observer's frame without a position adds no second line.
TEST(Obs80Writer, WritesOneLineForAFrameWithoutAPosition) {
    // sys is set but no position fields are, so exactly one line is written. 188.736621° / 15 is
    // 12.58244 h, which gives 12 h 34 m 56.79 s.
    AstrometryDocument document;
    document.header.mpc_code = "568";
    Observation& observation = document.observations.emplace_back();
    observation.perm_id = "433";
    observation.stn = "568";
    observation.obs_time = "2014-09-23T02:57:46.080Z";
    observation.ra_deg = 188.736621;
    observation.dec_deg = -0.5;
    observation.fields.set(AdesFieldId::sys, "ICRF_KM");
    EXPECT_EQ(write_obs80(document),
              "COD 568\n00433         C2014 09 23.12345012 34 56.79 -00 30 00.0                      568\n");
}

// The header is rebuilt in the writer's order, COD, OBS, COM, and the BND line is not carried
// over. The observation lines are kept as read, without the spaces after line2. Writing the output
// again reproduces it unchanged.
TEST(Obs80RoundTrip, Obs80ToObs80KeepsEveryObservationLineAndRebuildsTheHeader) {
    const std::string line1 = "     K24A01B* C2024 01 05.12345 05 32 35.55 -00 30 00.0          19.1 GV~0yn5F51";
    const std::string line2 = "00433I98D00Q  A1898 10 31.1234  21 33.8     -05 58                           802";
    const std::string text = "COM a comment\nOBS J. Doe\nCOD F51\nBND G\n" + line1 + "\n" + line2 + "   \n";
    const AstrometryDocument document = parse_obs80(text);
    const std::string expected = "COD F51\nOBS J. Doe\nCOM a comment\n" + line1 + "\n" + line2 + "\n";
    EXPECT_EQ(write_obs80(document, true), expected);
    EXPECT_EQ(write_obs80(document, false), expected);
    EXPECT_EQ(write_obs80(parse_obs80(expected)), expected);
}

// Lines read from OBS80 and written again from their fields alone keep their columns at the
// writer's precision.
TEST(Obs80RoundTrip, LinesRebuiltFromTheirFieldsKeepTheirColumns) {
    // Clearing raw_obs80 forces a rebuild. The CMOS line's "35.710" then becomes "35.71" and
    // "17.34" becomes "17.3", and the "A" line comes back as "P".
    for (const test_support::SampleLine& sample : test_support::kSampleLines) {
        AstrometryDocument document = parse_obs80(sample.line);
        ASSERT_EQ(document.observations.size(), 1u) << sample.kind;
        document.observations[0].raw_obs80.clear();
        EXPECT_EQ(write_obs80(document), "COD " + document.header.mpc_code + "\n" + sample.rebuilt + "\n")
            << sample.kind;
    }
}

}  // namespace
}  // namespace vantiro
