/*
 * Tests write_ades_xml, which serialises an AstrometryDocument into ADES XML with a fixed
 * two-space layout. The header becomes one obsContext, and each observation becomes an optical or
 * radar element whose fields follow the record's order for the chosen version. Text is checked
 * against what XML 1.0 allows, and angles are formatted by _num, which is compared with
 * text::TrimmedFixed. sample_document supplies a full and a bare observation that most tests
 * reuse, obs_data cuts the obsData section out of the output, and the last test reads the written
 * text back through parse_ades_xml.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/first_station.hpp"
#include "core/errors.hpp"
#include "core/psv/ades_record.hpp"
#include "text/numbers.hpp"

namespace vantiro {
namespace {

// The full observation pads prov_id and puts &, ', <, " and > into remarks. The bare one has a
// padded raw_id, an empty mode, no station and a dec of -0.0. Together they exercise trimming,
// escaping, defaults and the sign of zero.
AstrometryDocument sample_document() {
    AstrometryDocument document;
    Header& header = document.header;
    header.mpc_code = "568";
    header.contact = "J. Doe [j@x.org]";
    header.contacts = {"J. Doe [j@x.org]"};
    header.observers = {"A. One", "B. Two"};
    header.measurers = {"C. Three"};
    header.telescope = "0.5-m f/8 Reflector + CCD";
    header.comments = {"first comment", "second comment"};

    Observation full;
    full.perm_id = "433";
    full.prov_id = " 1898 DQ ";
    full.mode = "CCD";
    full.stn = "F51";
    full.obs_time = "2024-01-02T03:04:05.678Z";
    full.ra_deg = 10.0;
    full.dec_deg = -5.123456789;
    full.rms_ra = "0.1";
    full.rms_dec = "0.2";
    full.ast_cat = "Gaia3";
    full.mag = "15.2";
    full.rms_mag = "0.05";
    full.band = "G";
    full.phot_cat = "Gaia3";
    full.notes = "K";
    full.remarks = "Tom & Jerry's <\"best\">";

    Observation bare;
    bare.raw_id = " ABC123 ";
    bare.mode = "";
    bare.obs_time = "2024-01-02T03:04:06Z";
    bare.ra_deg = 123.456;
    bare.dec_deg = -0.0;

    document.observations = {full, bare};
    return document;
}

// Shows how sample_document is written. contact becomes submitter/name, telescope becomes design
// only, and prov_id is trimmed. 10.0 is written "10", -5.123456789 rounds to 8 decimals, and only
// &, < and > are escaped in text. The bare observation writes raw_id as trkSub, its empty mode as
// CCD, the header code 568 as its station, and -0.0 as "-0".
TEST(AdesXmlWriter, WritesTheFixedLayout) {
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<ades version="2017">
  <obsBlock>
    <obsContext>
      <observatory>
        <mpcCode>568</mpcCode>
      </observatory>
      <submitter>
        <name>J. Doe [j@x.org]</name>
      </submitter>
      <observers>
        <name>A. One</name>
        <name>B. Two</name>
      </observers>
      <measurers>
        <name>C. Three</name>
      </measurers>
      <telescope>
        <design>0.5-m f/8 Reflector + CCD</design>
      </telescope>
      <comment>
        <line>first comment</line>
        <line>second comment</line>
      </comment>
    </obsContext>
    <obsData>
      <optical>
        <permID>433</permID>
        <provID>1898 DQ</provID>
        <mode>CCD</mode>
        <stn>F51</stn>
        <obsTime>2024-01-02T03:04:05.678Z</obsTime>
        <ra>10</ra>
        <dec>-5.12345679</dec>
        <rmsRA>0.1</rmsRA>
        <rmsDec>0.2</rmsDec>
        <astCat>Gaia3</astCat>
        <mag>15.2</mag>
        <rmsMag>0.05</rmsMag>
        <band>G</band>
        <photCat>Gaia3</photCat>
        <notes>K</notes>
        <remarks>Tom &amp; Jerry's &lt;"best"&gt;</remarks>
      </optical>
      <optical>
        <trkSub>ABC123</trkSub>
        <mode>CCD</mode>
        <stn>568</stn>
        <obsTime>2024-01-02T03:04:06Z</obsTime>
        <ra>123.456</ra>
        <dec>-0</dec>
      </optical>
    </obsData>
  </obsBlock>
</ades>
)";
    EXPECT_EQ(write_ades_xml(sample_document(), AdesVersion::V2017), expected);
}

// An empty document with no version argument writes version 2022, and an empty code and empty
// obsData as self-closing elements.
TEST(AdesXmlWriter, WritesAMinimalContext) {
    AstrometryDocument document;
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<ades version="2022">
  <obsBlock>
    <obsContext>
      <observatory>
        <mpcCode/>
      </observatory>
    </obsContext>
    <obsData/>
  </obsBlock>
</ades>
)";
    EXPECT_EQ(write_ades_xml(document), expected);

    // Without a header code the first station that is named stands in.
    Observation unnamed;
    Observation named;
    named.stn = "G96";
    document.observations = {unnamed, named};
    EXPECT_EQ(_first_station(document), "G96");
    EXPECT_NE(write_ades_xml(document).find("        <mpcCode>G96</mpcCode>\n"), std::string::npos);
}

TEST(AdesXmlWriter, FailsOnCharactersXmlDoesNotAllow) {
    struct Case {
        const char* where;
        void (*spoil)(AstrometryDocument&);
        std::string message;
    };
    // Each case spoils one text of the sample and expects a ConversionError. The message names the
    // element and the code point, or says the bytes are not UTF-8. The last case puts the bad text
    // in a value held only in fields, not in a member.
    const Case cases[] = {
        {"remark", [](AstrometryDocument& d) { d.observations[0].remarks = "bell\x07"; },
         "Cannot write ADES XML: the text of <remarks> contains the character U+0007, which XML 1.0 does not allow."},
        {"observer", [](AstrometryDocument& d) { d.header.observers[1] = "x\x01y"; },
         "Cannot write ADES XML: the text of <name> contains the character U+0001, which XML 1.0 does not allow."},
        {"noncharacter", [](AstrometryDocument& d) { d.observations[0].notes = "\xEF\xBF\xBF"; },
         "Cannot write ADES XML: the text of <notes> contains the character U+FFFF, which XML 1.0 does not allow."},
        {"broken UTF-8", [](AstrometryDocument& d) { d.header.telescope = "Ap\xFF"; },
         "Cannot write ADES XML: the text of <design> contains bytes that are not UTF-8, which XML 1.0 does not allow."},
        {"field beyond the members", [](AstrometryDocument& d) { d.observations[1].fields.set(AdesFieldId::seeing, "\x1B"); },
         "Cannot write ADES XML: the text of <seeing> contains the character U+001B, which XML 1.0 does not allow."},
    };
    for (const Case& c : cases) {
        AstrometryDocument document = sample_document();
        c.spoil(document);
        try {
            write_ades_xml(document);
            ADD_FAILURE() << c.where << ": expected an error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), c.message) << c.where;
        }
    }

    // Tab, line breaks and characters beyond ASCII are fine.
    AstrometryDocument allowed = sample_document();
    // Mixes two-, four- and three-byte UTF-8 sequences. The last differs from the rejected
    // noncharacter only in its final byte.
    allowed.observations[0].remarks = "a\tb\nc \xC3\xA9 \xF0\x9F\x94\xAD \xEF\xBF\xBD";
    EXPECT_NO_THROW(write_ades_xml(allowed));
}

// The obsData element of a written document.
std::string_view obs_data(std::string_view written) {
    // Slices from the obsData start to just before the block's closing line, so the result ends
    // with "</obsData>" and its newline. The cut assumes both markers are present in the written
    // text.
    const std::size_t start = written.find("    <obsData>");
    return written.substr(start, written.find("  </obsBlock>") - start);
}

// Members and the fields kept beside them interleave in the record's order, as far as the
// version has them; values are trimmed, and a blank one writes no element.
TEST(AdesXmlWriter, WritesEveryFieldInItsRecordsOrder) {
    // perm_id's padding of no-break and ideographic spaces is trimmed to "433". Blank mag and exp
    // write no element, and the field permID is ignored because the member holds it. The radar
    // field trx is left out of the optical element. The radar element gets trkSub from raw_id and
    // a trimmed com, but neither mode nor stn.
    AstrometryDocument document;
    document.header.mpc_code = "568";
    Observation optical;
    optical.perm_id = "\xC2\xA0" "433\xE3\x80\x80";  // no-break space and ideographic space
    optical.mode = "";
    optical.obs_time = "2024-01-02T03:04:05Z";
    optical.ra_deg = 1.5;
    optical.mag = " \t ";
    optical.notes = " K ";
    optical.remarks = "r";
    optical.fields.set(AdesFieldId::obsID, "o1");
    optical.fields.set(AdesFieldId::seeing, "1.2");
    optical.fields.set(AdesFieldId::ref, "R");
    optical.fields.set(AdesFieldId::shapeOcc, "true");
    optical.fields.set(AdesFieldId::exp, "  ");
    optical.fields.set(AdesFieldId::trx, "253");       // a radar field
    optical.fields.set(AdesFieldId::permID, "999");    // the member holds permID
    Observation radar;
    radar.kind = ObservationKind::Radar;
    radar.raw_id = "R1";
    radar.mode = "";
    radar.obs_time = "2024-01-02T03:04:06Z";
    radar.fields.set(AdesFieldId::obsSubID, "s");
    radar.fields.set(AdesFieldId::trx, "253");
    radar.fields.set(AdesFieldId::rcv, "254");
    radar.fields.set(AdesFieldId::delay, "12.5");
    radar.fields.set(AdesFieldId::com, " 1 ");
    radar.fields.set(AdesFieldId::frq, "8560");
    document.observations = {optical, radar};

    EXPECT_EQ(obs_data(write_ades_xml(document, AdesVersion::V2022)), R"(    <obsData>
      <optical>
        <permID>433</permID>
        <obsID>o1</obsID>
        <mode>CCD</mode>
        <stn>568</stn>
        <obsTime>2024-01-02T03:04:05Z</obsTime>
        <ra>1.5</ra>
        <seeing>1.2</seeing>
        <ref>R</ref>
        <notes>K</notes>
        <remarks>r</remarks>
        <shapeOcc>true</shapeOcc>
      </optical>
      <radar>
        <trkSub>R1</trkSub>
        <obsSubID>s</obsSubID>
        <trx>253</trx>
        <rcv>254</rcv>
        <obsTime>2024-01-02T03:04:06Z</obsTime>
        <delay>12.5</delay>
        <com>1</com>
        <frq>8560</frq>
      </radar>
    </obsData>
)");
    // V2017 leaves out shapeOcc and obsSubID, which it does not have, but keeps seeing.
    const std::string written_2017 = write_ades_xml(document, AdesVersion::V2017);
    for (const char* newer : {"<shapeOcc>", "<obsSubID>"}) EXPECT_EQ(written_2017.find(newer), std::string::npos);
    EXPECT_NE(written_2017.find("<seeing>1.2</seeing>"), std::string::npos);
}

// The angles are written as the PSV writer writes them: 8 decimals at most, correctly rounded,
// without trailing zeros.
TEST(AdesXmlWriter, WritesAnglesAsTheOtherWritersDo) {
    // The fixed values cover signed zeros, values next to half of the last decimal, values that
    // carry into the next integer, huge and subnormal magnitudes, and the double just above
    // 0.5e-8. Random values follow.
    std::vector<double> values = {0.0,     -0.0,           1e-9,         -4e-9,         -6e-9,  5e-9,
                                  359.999999995, 359.9999999949, 9.999999995, 0.125,         1e300,  -1e-300,
                                  5e-324,  1e22,           123456789.0,  std::nextafter(0.5e-8, 1.0)};
    std::mt19937_64 random(20240102);
    std::uniform_real_distribution<double> angle(-360.0, 360.0);
    std::uniform_int_distribution<std::int64_t> ticks(-36'000'000'000, 36'000'000'000);
    for (int i = 0; i < 200'000; ++i) {
        values.push_back(angle(random));
        // Ticks span ±36e9, so the value spans ±360. The added 0.5 puts it halfway between two
        // neighbouring 8-decimal values before the division rounds it.
        values.push_back((static_cast<double>(ticks(random)) + 0.5) / 1e8);  // near a tie of the last decimal
        values.push_back(std::bit_cast<double>(random()));                    // any magnitude, infinities and NaNs
    }
    for (const double value : values) {
        for (const int decimals : {0, 3, 8}) {
            // Every value is checked at 0, 3 and 8 decimals, over 600000 in all. ASSERT stops at
            // the first disagreement.
            ASSERT_EQ(text::TrimmedFixed(value, decimals).view(), _num(value, decimals)) << value << " " << decimals;
        }
    }
}

// A carriage return written raw would read back as a line feed; as a character reference it
// comes back as it was. A double quote needs no escape in element text.
TEST(AdesXmlWriter, KeepsCarriageReturnsAndQuotes) {
    AstrometryDocument document = sample_document();
    // Written text must hold "&#13;" for the carriage return and a bare double quote, and reading
    // it back restores the exact string.
    document.observations[0].remarks = "one\rtwo \"three\"";
    const std::string written = write_ades_xml(document);
    EXPECT_NE(written.find("<remarks>one&#13;two \"three\"</remarks>"), std::string::npos);
    EXPECT_EQ(parse_ades_xml(written).observations[0].remarks, "one\rtwo \"three\"");
}

// Round trip in both versions. ra 359.123456789012 comes back as 359.12345679 after rounding to 8
// decimals, and the padded prov_id comes back trimmed. The bare observation keeps its explicit CMO
// mode and gains station 568 from the header.
TEST(AdesXmlWriter, ReadsBackWhatItWrote) {
    AstrometryDocument document = sample_document();
    document.observations[0].ra_deg = 359.123456789012;
    document.observations[1].mode = "CMO";
    for (const AdesVersion version : {AdesVersion::V2017, AdesVersion::V2022}) {
        const AstrometryDocument read = parse_ades_xml(write_ades_xml(document, version));
        EXPECT_EQ(read.ades_version, version);
        EXPECT_EQ(read.header.mpc_code, "568");
        EXPECT_EQ(read.header.contacts, document.header.contacts);
        EXPECT_EQ(read.header.observers, document.header.observers);
        EXPECT_EQ(read.header.measurers, document.header.measurers);
        EXPECT_EQ(read.header.telescope, document.header.telescope);
        EXPECT_EQ(read.header.comments, document.header.comments);
        ASSERT_EQ(read.observations.size(), 2u);

        const Observation& full = read.observations[0];
        const Observation& original = document.observations[0];
        EXPECT_EQ(full.perm_id, original.perm_id);
        EXPECT_EQ(full.prov_id, "1898 DQ");
        EXPECT_EQ(full.obs_time, original.obs_time);
        EXPECT_DOUBLE_EQ(*full.ra_deg, 359.12345679);
        EXPECT_DOUBLE_EQ(*full.dec_deg, -5.12345679);
        for (auto field : {&Observation::mode, &Observation::stn, &Observation::rms_ra, &Observation::rms_dec,
                           &Observation::ast_cat, &Observation::mag, &Observation::rms_mag, &Observation::band,
                           &Observation::phot_cat, &Observation::notes, &Observation::remarks}) {
            EXPECT_EQ(full.*field, original.*field);
        }
        EXPECT_EQ(read.observations[1].trk_sub, "ABC123");
        EXPECT_EQ(read.observations[1].mode, "CMO");
        EXPECT_EQ(read.observations[1].stn, "568");
        // -0.0 is written as "-0", and reading it back keeps the negative sign.
        EXPECT_TRUE(std::signbit(*read.observations[1].dec_deg));
    }
}

}  // namespace
}  // namespace vantiro
