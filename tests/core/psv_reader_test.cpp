/*
 * Checks the ADES PSV reader. parse_ades_psv turns "#" group lines, "!" keyword lines and "|"
 * tables into an AstrometryDocument, and _parse_psv_header_line applies one keyword line under a
 * named group to a Header. The tests fix how row values are matched to columns and how values that
 * are no number are reported in doc.skipped. They also fix when a table is refused with a
 * ConversionError, and how each header group fills the Header fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.hpp"
#include "core/psv/psv.hpp"

namespace vantiro {
namespace {

// The exact message every refused table must raise; it is compared with EXPECT_STREQ, so any
// change to the reader's wording breaks these tests.
constexpr const char* kRaDecMessage = "Own logic currently supports optical ADES PSV records with ra/dec only.";

// Puts a version line in front so each test writes only its table, and calls parse_ades_psv
// without a version argument.
AstrometryDocument read_table(const std::string& table) { return parse_ades_psv("# version=2022\n" + table); }

TEST(ParseAdesPsv, ReadsHeaderGroupsAndOneTable) {
    // The text opens with a UTF-8 byte order mark and has spaces around the column names, and the
    // expectations show the reader ignores both. The two observer names differ only in letter
    // case, and the row's mode value is empty.
    const AstrometryDocument doc = parse_ades_psv(
        "\xEF\xBB\xBF# version=2017\n"
        "# Observatory\n"
        "! MPCCODE 568\n"
        "# observers\n"
        "! name A. Smith\n"
        "! name a. smith\n"
        "permID | obsTime | ra | dec | stn | mode\n"
        "433|2024-01-15T10:20:30Z|123.5|-12.25|F51|\n",
        AdesVersion::V2017);
    EXPECT_EQ(doc.source_format, Format::ades_psv(AdesVersion::V2017));
    EXPECT_EQ(doc.ades_version, AdesVersion::V2017);
    EXPECT_EQ(doc.header.mpc_code, "568");
    // One entry survives, keeping the spelling of the first name line.
    EXPECT_EQ(doc.header.observers, (TextList{"A. Smith"}));  // normalised
    ASSERT_EQ(doc.observations.size(), 1u);
    const Observation& obs = doc.observations[0];
    EXPECT_EQ(obs.perm_id, "433");
    EXPECT_EQ(obs.raw_id, "433");
    EXPECT_EQ(obs.obs_time, "2024-01-15T10:20:30Z");
    EXPECT_EQ(obs.ra_deg, 123.5);
    EXPECT_EQ(obs.dec_deg, -12.25);
    EXPECT_EQ(obs.stn, "F51");
    // The row's mode value is empty, so CCD is filled in.
    EXPECT_EQ(obs.mode, "CCD");
}

TEST(ParseAdesPsv, RowsShorterOrLongerThanTheColumnsAndRepeatedColumns) {
    // Values bind to columns by position. A short row leaves its missing columns empty, a long
    // row's extra values are dropped, and a repeated column name is applied at each of its
    // positions.
    const AstrometryDocument doc = read_table(
        "obsTime|ra|dec|stn|ra\n"
        "T1|1|2\n"
        "T2|3|4|X|5|extra|more\n");
    ASSERT_EQ(doc.observations.size(), 2u);
    EXPECT_EQ(doc.observations[0].ra_deg, std::nullopt);  // the later, missing "ra" wins
    // Row T1 has no fourth value, so stn stays empty.
    EXPECT_EQ(doc.observations[0].stn, "");
    // Row T2: the second ra column's 5 overrides the 3 from the first, and "extra" and "more" have
    // no column and are ignored.
    EXPECT_EQ(doc.observations[1].ra_deg, 5.0);
    EXPECT_EQ(doc.observations[1].stn, "X");
}

// A ra or dec that is no number cannot be kept: one entry counts every such value.
TEST(ParseAdesPsv, ReportsCoordinatesThatAreNoNumber) {
    // T1's ra "1x" and T3's dec "-6..5" fail to parse, while T2 parses cleanly.
    const AstrometryDocument doc = read_table(
        "obsTime|ra|dec\n"
        "T1|1x|2\n"
        "T2|3|4\n"
        "T3|5|-6..5\n");
    ASSERT_EQ(doc.observations.size(), 3u);
    EXPECT_EQ(doc.observations[0].ra_deg, std::nullopt);
    EXPECT_EQ(doc.observations[2].dec_deg, std::nullopt);
    ASSERT_EQ(doc.skipped.size(), 1u);
    EXPECT_EQ(doc.skipped[0].reason, "PSV values of ra or dec that are no number left out: ra 1x");
    EXPECT_EQ(doc.skipped[0].line_number, 3u);
    EXPECT_EQ(doc.skipped[0].text, "T1|1x|2");
    EXPECT_EQ(doc.skipped[0].count, 2u);
}

TEST(ParseAdesPsv, LaterHeaderLineReplacesTheColumns) {
    // The third "|" line, "dec|ra|obsTime|stn", is taken as new column names, so the row after it
    // maps dec first and puts T2 in obsTime. The keyword line between them still sets the header.
    const AstrometryDocument doc = read_table(
        "obsTime|ra|dec\n"
        "T1|1|2\n"
        "# observatory\n"
        "! mpcCode 695\n"
        "dec|ra|obsTime|stn\n"
        "3|4|T2|695\n");
    ASSERT_EQ(doc.observations.size(), 2u);
    EXPECT_EQ(doc.observations[1].ra_deg, 4.0);
    EXPECT_EQ(doc.observations[1].dec_deg, 3.0);
    EXPECT_EQ(doc.observations[1].obs_time, "T2");
    EXPECT_EQ(doc.header.mpc_code, "695");
}

TEST(ParseAdesPsv, RejectsColumnHeadersWithoutRaAndDec) {
    // Each table must fail with kRaDecMessage. A first data line is taken as column names, "RA"
    // and "DEC" in capitals do not count, a table without dec is refused, and a later column line
    // without ra fails even after a valid table.
    const std::string tables[] = {
        "433|2024-01-01T00:00:00Z|1|2\n",  // a first "|" line is always the column header
        "permID|obsTime|RA|DEC\n",
        "obsTime|ra|mag\n",
        "obsTime|ra|dec\n1|2|3\nobsTime|dec|mag\n",
    };
    // ADD_FAILURE rather than FAIL, so the loop goes on and every table is tried.
    for (const std::string& table : tables) {
        try {
            read_table(table);
            ADD_FAILURE() << "accepted: " << table;
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), kRaDecMessage);
        }
    }
}

TEST(ParseAdesPsv, SkipsLinesThatFitNoRule) {
    // Group and keyword lines must start in the first column. The indented "#" and "!" lines, the
    // free text and the line of an ideographic space and a tab are all passed over without a
    // header value or warning.
    const AstrometryDocument doc = read_table(
        "  # observatory\n"
        "  ! mpcCode 999\n"
        "just words\n"
        "\u3000\t\n"
        "obsTime|ra|dec\n"
        "T|1|2\n");
    // The indented keyword line set no mpcCode.
    EXPECT_EQ(doc.header.mpc_code, "");
    EXPECT_EQ(doc.observations.size(), 1u);
    EXPECT_TRUE(doc.warnings.empty());
}

TEST(ParseAdesPsv, ReadsTheRecordMapping) {
    // Row one has trailing letters in ra, "inf" as dec and a quoted remarks value holding "|". Row
    // two has no trkSub or provID, an empty mode, "NaN" as ra and "1e1" as dec.
    const AstrometryDocument doc = read_table(
        "trkSub|provID|artSat|mode|obsTime|ra|dec|rmsRA|rmsDec|astCat|mag|rmsMag|fltr|photCat|notes|remarks|disc\n"
        "t1|2024 AB|sat|PHO|T| 12.5abc |inf|0.1|0.2|Gaia3|18.1|0.05|R|Gaia2|K|\"a|b\"|*\n"
        "||sat2||T|NaN|1e1||||||||||\n");
    ASSERT_EQ(doc.observations.size(), 2u);
    const Observation& first = doc.observations[0];
    // trkSub gives raw_id here even though a provID is present.
    EXPECT_EQ(first.raw_id, "t1");
    EXPECT_EQ(first.mode, "PHO");
    EXPECT_FALSE(first.ra_deg.has_value());
    EXPECT_TRUE(std::isinf(*first.dec_deg));
    EXPECT_EQ(first.band, "R");  // fltr stands in for a missing band column
    // The quotes are dropped and the "|" inside them stays in the value, so the reader honours
    // quoting.
    EXPECT_EQ(first.remarks, "a|b");
    EXPECT_EQ(first.rms_ra, "0.1");
    EXPECT_EQ(first.rms_mag, "0.05");
    EXPECT_EQ(first.phot_cat, "Gaia2");
    EXPECT_EQ(first.discovery, "*");
    const Observation& second = doc.observations[1];
    // With trkSub and provID empty, raw_id comes from artSat.
    EXPECT_EQ(second.raw_id, "sat2");
    EXPECT_EQ(second.mode, "CCD");
    EXPECT_TRUE(std::isnan(*second.ra_deg));
    // "1e1" parses to 10.
    EXPECT_EQ(second.dec_deg, 10.0);
}

TEST(ParseAdesPsv, EmptyBandColumnWinsOverFltr) {
    // With both columns present, band wins even when it is empty, so fltr's R does not fill it.
    const AstrometryDocument doc = read_table("obsTime|ra|dec|fltr|band\nT|1|2|R|\n");
    EXPECT_EQ(doc.observations.at(0).band, "");
}

// A row starts from an empty observation, so an empty value must still clear what the mode's
// default or an earlier column of the same field put there.
TEST(ParseAdesPsv, EmptyValuesClearWhatAnEarlierColumnOrADefaultHeld) {
    const AstrometryDocument repeated = read_table(
        "obsTime|ra|dec|stn|fltr|stn|fltr|notes\n"
        "T1|1|2|X|R|Y|V|K\n"
        "T2|1|2|X|R|||\n");
    ASSERT_EQ(repeated.observations.size(), 2u);
    // Row T1: the later stn and fltr columns overwrite the earlier ones, and fltr also sets band.
    EXPECT_EQ(repeated.observations[0].stn, "Y");
    EXPECT_EQ(repeated.observations[0].band, "V");
    EXPECT_EQ(repeated.observations[0].fltr, "V");
    // Row T2: the later empty stn and fltr columns clear X and R.
    EXPECT_EQ(repeated.observations[1].stn, "");
    EXPECT_EQ(repeated.observations[1].band, "");
    EXPECT_EQ(repeated.observations[1].fltr, "");
    EXPECT_EQ(repeated.observations[1].notes, "");  // nothing kept from the row before

    // A table with delay and trx but no ra or dec is accepted and read as radar rather than
    // refused.
    const AstrometryDocument radar = read_table("obsTime|delay|trx|mode\nT|3.5|X|\n");
    ASSERT_EQ(radar.observations.size(), 1u);
    EXPECT_EQ(radar.observations[0].kind, ObservationKind::Radar);
    EXPECT_EQ(radar.observations[0].mode, "");  // no default mode for radar
}

TEST(ParsePsvHeaderLine, AppliesTheGroupAndKeywordTable) {
    // Each case feeds keyword lines, each paired with the group it stands under, to
    // _parse_psv_header_line on a fresh Header. Only the fields compared below are checked.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> lines;  // group, keyword line
        Header expected;
    };
    // Builds an expected Header by letting a lambda fill a default one, so each case states only
    // what it changes.
    const auto header = [](auto fill) {
        Header h;
        fill(h);
        return h;
    };
    const Case cases[] = {
        {"mpcCode in any case", {{"Observatory", "MPCCODE 568"}}, header([](Header& h) { h.mpc_code = "568"; })},
        {"mpcCode outside its group", {{"telescope", "mpcCode 568"}},
         header([](Header& h) { h.telescope_fields = {{"mpcCode", "568"}}; h.telescope = ""; })},
        {"mail and email fill email", {{"submitter", "mail a@b"}, {"submitter", "name"}},
         header([](Header& h) {
             // A keyword without a value still records the key with an empty value, and contact is
             // built from the email alone, in brackets.
             h.submitter_fields = {{"email", "a@b"}, {"name", ""}};
             h.contact = "[a@b]";
         })},
        {"submitter contact line", {{"submitter", "line  Obs X "}, {"submitter", "con"}, {"submitter", "other v"}},
         header([](Header& h) {
             // Under submitter, "line" sets contact and contacts to the text after the spaces that
             // follow the keyword, trailing space kept. "con" with no value and the unknown
             // "other" add nothing.
             h.contact = "Obs X ";
             h.contacts = {"Obs X "};
         })},
        {"contacts group uses keyword and value", {{"contacts", "J. Doe, Observatory X"}, {"con", "Smith"}},
         header([](Header& h) {
             // In the contacts group the first word, "J.", is dropped as the keyword and the rest
             // kept. Under "con" the single word is kept whole, and contact takes the first entry.
             h.contact = "Doe, Observatory X";
             h.contacts = {"Doe, Observatory X", "Smith"};
         })},
        {"observers and measurers", {{"observers", "name A"}, {"measurers", "Name B"}, {"observers", "nick C"}},
         header([](Header& h) {
             // Keywords match in any letter case ("Name"), and "nick" adds nothing.
             h.observers = {"A"};
             h.measurers = {"B"};
         })},
        {"telescope fields", {{"telescope", "FRATIO 8"}, {"telescope", "Aperture 0.5"}, {"telescope", "design Newton"}},
         header([](Header& h) {
             // Keys keep their spelling except fRatio. telescope is composed as "f/" plus the
             // ratio and the design, leaving out the aperture.
             h.telescope_fields = {{"fRatio", "8"}, {"Aperture", "0.5"}, {"design", "Newton"}};
             h.telescope = "f/8 Newton";
         })},
        {"network", {{"network", "code UCAC-4"}, {"net", "other x"}}, header([](Header& h) { h.network = "UCAC-4"; })},
        {"acknowledgements", {{"acknowledgement", "text thanks"}, {"ac2", "email a@b"}},
         header([](Header& h) {
             // ac2 takes the value of the email line under the ac2 group.
             h.ack = "thanks";
             h.ac2 = "a@b";
         })},
        {"comment groups", {{"comment", "line first"}, {"my comments", "localuse second"}, {"comment", "text no"}},
         header([](Header& h) { h.comments = {"first", "second"}; })},
        {"empty line", {{"observatory", ""}}, Header{}},
    };
    // Each case starts from a fresh Header, and its lines are applied in order to that one Header.
    for (const Case& c : cases) {
        Header h;
        for (const auto& [group, line] : c.lines) _parse_psv_header_line(h, group, line);
        EXPECT_EQ(h.mpc_code, c.expected.mpc_code) << c.name;
        EXPECT_EQ(h.contact, c.expected.contact) << c.name;
        EXPECT_EQ(h.contacts, c.expected.contacts) << c.name;
        EXPECT_EQ(h.submitter_fields, c.expected.submitter_fields) << c.name;
        EXPECT_EQ(h.observers, c.expected.observers) << c.name;
        EXPECT_EQ(h.measurers, c.expected.measurers) << c.name;
        EXPECT_EQ(h.telescope, c.expected.telescope) << c.name;
        EXPECT_EQ(h.telescope_fields, c.expected.telescope_fields) << c.name;
        EXPECT_EQ(h.network, c.expected.network) << c.name;
        EXPECT_EQ(h.comments, c.expected.comments) << c.name;
        EXPECT_EQ(h.ack, c.expected.ack) << c.name;
        EXPECT_EQ(h.ac2, c.expected.ac2) << c.name;
    }
}

TEST(ParsePsvHeaderLine, NameWithoutValueRecomposesContactFromTheOtherFields) {
    // A later "name" line with no value clears the submitter name, and contact is rebuilt from the
    // fields left, here the institution alone.
    const AstrometryDocument doc = parse_ades_psv(
        "# submitter\n! name J. Doe\n! institution Obs\n! name\nobsTime|ra|dec\nT|1|2\n");
    EXPECT_EQ(doc.header.submitter_fields.at("name"), "");
    EXPECT_EQ(doc.header.contact, "Obs");
}

}  // namespace
}  // namespace vantiro
