/*
 * Checks the ADES PSV writer and its helpers. _num formats optional numbers, and
 * _ades_dict_from_obs and _obs_from_ades_dict map an Observation to and from an AdesRecord keyed
 * by the PSV_COLUMNS names. write_ades_psv renders a document as a version line, header groups and
 * one table of those columns. Several tests read the output back with parse_ades_psv, so values
 * the writer leaves out or refuses are checked against what the reader would make of the text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/errors.hpp"
#include "core/psv/ades_record.hpp"
#include "core/psv/psv.hpp"
#include "core/files/text_output.hpp"
#include "support/test_files.hpp"

namespace vantiro {
namespace {

TEST(Num, FixedEightDecimalsWithoutTrailingZeros) {
    // Rounds to the given number of decimals, then strips trailing zeros and a bare point. So
    // 12.3456789012 gives 12.3456789, 359.999999999 rounds up to 360, negatives that round to zero
    // keep "-0", and an empty optional gives an empty string.
    const std::pair<std::optional<double>, std::string> cases[] = {
        {123.456, "123.456"}, {10.0, "10"},      {12.3456789012, "12.3456789"}, {1e-9, "0"},
        {-0.0, "-0"},         {-1e-9, "-0"},     {std::nullopt, ""},           {359.999999999, "360"},
        {0.000000005, "0.00000001"},  // 5e-9 is stored a little above the half
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(_num(value, 8), expected);
    // With zero decimals no point is written.
    EXPECT_EQ(_num(100.0, 0), "100");
}

TEST(AdesDictFromObs, HasTheEighteenColumnsAndFallsBackToRawIdAndCcd) {
    // An observation with only a padded raw_id, an empty mode and ra set. The record still has
    // every column, with raw_id trimmed into trkSub, CCD for the empty mode and an empty dec.
    Observation obs;
    obs.raw_id = " K24A01B ";
    obs.mode = "";
    obs.ra_deg = 1.5;
    const AdesRecord record = _ades_dict_from_obs(obs);
    ASSERT_EQ(record.size(), PSV_COLUMNS.size());
    for (const std::string_view column : PSV_COLUMNS) EXPECT_TRUE(record.contains(column)) << column;
    EXPECT_EQ(record.at("trkSub"), "K24A01B");
    EXPECT_EQ(record.at("mode"), "CCD");
    EXPECT_EQ(record.at("ra"), "1.5");
    EXPECT_EQ(record.at("dec"), "");

    // Once artSat is set, raw_id no longer fills trkSub.
    obs.art_sat = "2024-001A";
    EXPECT_EQ(_ades_dict_from_obs(obs).at("trkSub"), "");
}

TEST(ObsFromAdesDict, MapsFieldsAndDerivesRawId) {
    // provID gives raw_id even though permID is present, ra is trimmed before parsing, fltr fills
    // band, the unknown key is ignored and the absent dec stays empty.
    const Observation obs = _obs_from_ades_dict(
        {{"permID", "433"}, {"provID", "1898 DQ"}, {"mode", ""}, {"ra", " 10.5 "}, {"fltr", "V"}, {"extra", "x"}});
    EXPECT_EQ(obs.raw_id, "1898 DQ");
    EXPECT_EQ(obs.mode, "CCD");
    EXPECT_EQ(obs.ra_deg, 10.5);
    EXPECT_EQ(obs.band, "V");
    EXPECT_FALSE(obs.dec_deg.has_value());
}

TEST(WriteAdesPsv, WritesHeaderGroupsInOrderAndTheCompactTable) {
    // Only some header parts are written. The submitter group takes contact but not the second
    // contacts entry, the telescope text gives no group, and each observer gets a name line of
    // their own.
    AstrometryDocument doc;
    doc.header.mpc_code = "568";
    doc.header.contact = "J. Doe [j@x.org]";
    doc.header.contacts = {"J. Doe [j@x.org]", "Second Line"};
    doc.header.observers = {"A. Smith", "B. Jones"};
    doc.header.telescope = "0.5-m reflector";
    doc.header.comments = {"a comment"};
    Observation obs;
    obs.perm_id = "433";
    obs.stn = "568";
    obs.obs_time = "2024-01-15T10:20:30.123Z";
    obs.ra_deg = 123.456;
    obs.dec_deg = -0.5;
    // Leading and trailing spaces survive in the written row.
    obs.remarks = " padded ";
    doc.observations.push_back(obs);

    EXPECT_EQ(write_ades_psv(doc, AdesVersion::V2022),
              "# version=2022\n"
              "# observatory\n"
              "! mpcCode 568\n"
              "# submitter\n"
              "! name J. Doe [j@x.org]\n"
              "# observers\n"
              "! name A. Smith\n"
              "! name B. Jones\n"
              "# comment\n"
              "! line a comment\n"
              "permID|provID|trkSub|artSat|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|rmsMag|band|photCat|"
              "notes|remarks\n"
              "433||||CCD|568|2024-01-15T10:20:30.123Z|123.456|-0.5||||||||| padded \n");
}

TEST(WriteAdesPsv, WithoutHeaderWritesNoGroupsEvenWhenStationsAreKnown) {
    // With no header fields set, only the version line heads the table, and the observation's stn
    // does not bring in an observatory or measurers group.
    AstrometryDocument doc;
    Observation obs;
    obs.stn = "F51";
    doc.observations.push_back(obs);
    const std::string text = write_ades_psv(doc, AdesVersion::V2017);
    EXPECT_EQ(text.substr(0, text.find('\n')), "# version=2017");
    EXPECT_EQ(text.find("# observatory"), std::string::npos);
    EXPECT_EQ(text.find("# measurers"), std::string::npos);
}

// PSV has no quoting its readers agree on: a value holding "|", one opening with a double quote,
// and a row's first value opening with "#" or "!" are left out of the row and reported, one
// entry per reason counting the values; the rest of the row stays, and the row reads back with
// as many fields as the table has columns.
TEST(WriteAdesPsv, LeavesOutAndReportsValuesARowCannotHold) {
    AstrometryDocument doc;
    // Four values cannot be written: perm_id opens with "#", remarks and mag hold "|", and notes
    // opens with a double quote.
    Observation obs;
    obs.perm_id = "#7";
    obs.remarks = "a|b";
    obs.notes = "\"q";
    obs.mag = "1|2";
    obs.obs_time = "T";
    obs.ra_deg = 1;
    obs.dec_deg = 2;
    doc.observations.push_back(obs);
    SkippedLines left_out;
    StringOutput output;
    // This overload writes into an output and fills left_out. The text is then taken out of the
    // output.
    write_ades_psv(doc, AdesVersion::V2022, output, &left_out);
    const std::string text = std::move(output).take();
    // The row keeps all its fields, the emptied ones included, with mode set to CCD.
    EXPECT_NE(text.find("\n||||CCD||T|1|2|||||||||\n"), std::string::npos) << text;
    const AstrometryDocument back = parse_ades_psv(text);
    ASSERT_EQ(back.observations.size(), 1u);
    EXPECT_EQ(back.observations[0].remarks, "");
    EXPECT_EQ(back.observations[0].obs_time, "T");

    // One entry per reason, in the order shown. The "|" entry counts remarks and mag but quotes
    // mag, which comes first in column order, and each entry names the observation by its perm_id
    // as given.
    ASSERT_EQ(left_out.size(), 3u);
    EXPECT_EQ(left_out[0].reason,
              "value opening a row with \"#\" or \"!\" left out (the row would read as a header line): permID \"#7\" of #7");
    EXPECT_EQ(left_out[1].reason, "value holding \"|\" left out (PSV has no quoting): mag \"1|2\" of #7");
    EXPECT_EQ(left_out[1].count, 2u);
    EXPECT_EQ(left_out[2].reason,
              "value opening with a double quote left out (PSV readers differ on quotes): notes \"\"q\" of #7");
}

// A line break inside a value would end the row early, and the rest would read as a row of its
// own (found by fuzzing, with an obsTime read from XML); such a value is refused.
TEST(WriteAdesPsv, RefusesValuesWithALineBreak) {
    AstrometryDocument doc;
    // A line break is refused with an exception rather than left out. The message names the field
    // and the observation's number counted from 1.
    Observation obs;
    obs.obs_time = "2024-03-01T01:02:0\nd456Z|1|2";
    obs.ra_deg = 1;
    obs.dec_deg = 2;
    doc.observations.push_back(obs);
    try {
        write_ades_psv(doc);
        FAIL() << "written";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(),
                     "Cannot write ADES PSV: the obsTime of observation 1 holds a line break, which PSV cannot carry.");
    }
    doc.observations[0].obs_time = "2024-03-01T01:02:03Z";
    // A U+2028 line separator in a header name is refused too.
    doc.header.observers = {"A.\u2028Observer"};
    EXPECT_THROW(write_ades_psv(doc), ConversionError);
}

TEST(WriteAdesPsv, ReadingTheOutputBackKeepsTheObservations) {
    // A round trip through the writer must keep every compact field except values holding "|".
    const AstrometryDocument original =
        parse_ades_psv(test_support::read_bytes(test_support::fixture("psv/observations_2022.psv")));
    ASSERT_EQ(original.observations.size(), 3u);
    const AstrometryDocument back = parse_ades_psv(write_ades_psv(original, AdesVersion::V2022));
    ASSERT_EQ(back.observations.size(), original.observations.size());
    for (std::size_t i = 0; i < back.observations.size(); ++i) {
        const Observation& a = original.observations[i];
        const Observation& b = back.observations[i];
        EXPECT_EQ(a.perm_id, b.perm_id);
        EXPECT_EQ(a.prov_id, b.prov_id);
        EXPECT_EQ(a.trk_sub, b.trk_sub);
        EXPECT_EQ(a.mode, b.mode);
        EXPECT_EQ(a.stn, b.stn);
        EXPECT_EQ(a.obs_time, b.obs_time);
        EXPECT_EQ(a.ra_deg, b.ra_deg);
        EXPECT_EQ(a.dec_deg, b.dec_deg);
        for (const auto field : {&Observation::rms_ra, &Observation::rms_dec, &Observation::ast_cat,
                                 &Observation::mag, &Observation::rms_mag, &Observation::band,
                                 &Observation::phot_cat, &Observation::notes, &Observation::remarks}) {
            // A value holding "|" is left out of its row (and reported).
            const bool holds_bar = (a.*field).view().find('|') != std::string_view::npos;
            EXPECT_EQ(b.*field, holds_bar ? CompactText() : a.*field);
        }
    }
    EXPECT_EQ(back.header.mpc_code, "568");
    EXPECT_EQ(back.header.contact, original.header.contact);
    EXPECT_EQ(back.header.observers, original.header.observers);
}

}  // namespace
}  // namespace vantiro
