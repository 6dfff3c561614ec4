// ADES → ADES of the same version keeps every field, context entry and radar record; every
// output passes the toolkit's general schema or reads back through psvtoxml.

#include <gtest/gtest.h>

#include <string>

#include "core/psv/psv.hpp"
#include "reference/xmlutility/xmlutility_xslt.hpp"
#include "support/build_paths.hpp"
#include "support/named_conversions.hpp"
#include "toolkit_checks.hpp"

namespace vantiro {
namespace {

// Written exactly as the own XML writer lays it out, so that reading and writing it again must
// give it back byte for byte.
const std::string kEveryFieldXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<ades version="2022">
  <obsBlock>
    <obsContext>
      <observatory>
        <mpcCode>C51</mpcCode>
        <name>WISE</name>
      </observatory>
      <submitter>
        <name>J. Doe</name>
        <institution>Example Observatory</institution>
        <email>doe@example.org</email>
      </submitter>
      <observers>
        <name>J. Doe</name>
      </observers>
      <measurers>
        <name>A. Smith</name>
      </measurers>
      <telescope>
        <name>WISE</name>
        <design>Reflector</design>
        <aperture>0.4</aperture>
        <detector>CCD</detector>
      </telescope>
      <software>
        <objectDetection>own pipeline</objectDetection>
        <astrometry>Astrometrica</astrometry>
      </software>
      <fundingSource>NASA</fundingSource>
      <comment>
        <line>every field kept</line>
      </comment>
    </obsContext>
    <obsData>
      <optical>
        <permID>433</permID>
        <obsID>obs0001</obsID>
        <obsSubID>k4m.3100135.4.1725</obsSubID>
        <trkID>trk01</trkID>
        <mode>CCD</mode>
        <stn>C51</stn>
        <sys>ICRF_KM</sys>
        <ctr>399</ctr>
        <pos1>6328.2817</pos1>
        <pos2>-2371.9854</pos2>
        <pos3>-1216.2699</pos3>
        <prog>01</prog>
        <obsTime>2020-07-04T12:00:00.000Z</obsTime>
        <ra>188.73658333</ra>
        <dec>1.03427778</dec>
        <rmsRA>0.1</rmsRA>
        <rmsDec>0.1</rmsDec>
        <rmsCorr>0.05</rmsCorr>
        <astCat>Gaia2</astCat>
        <mag>19.5</mag>
        <band>V</band>
        <photAp>3.5</photAp>
        <logSNR>1.2</logSNR>
        <seeing>2.1</seeing>
        <exp>30</exp>
        <ref>MPS 123456</ref>
        <disc>*</disc>
        <subFmt>M92</subFmt>
        <precTime>10</precTime>
        <precRA>0.01</precRA>
        <precDec>0.1</precDec>
        <remarks>kept</remarks>
        <deprecated>X</deprecated>
      </optical>
      <radar>
        <permID>101955</permID>
        <trx>253</trx>
        <rcv>254</rcv>
        <obsTime>2011-09-28T09:00:00Z</obsTime>
        <delay>12.3456789</delay>
        <rmsDelay>0.25</rmsDelay>
        <doppler>-12.345</doppler>
        <rmsDoppler>0.25</rmsDoppler>
        <com>1</com>
        <frq>8560</frq>
        <ref>P2011</ref>
      </radar>
    </obsData>
  </obsBlock>
</ades>
)";

// Holds every header group, two optical rows (the second nearly empty) and then a radar table
// under its own column line. The two radar rows share permID and time; one carries a delay and the
// other a doppler.
const std::string kEveryFieldPsv =
    "# version=2022\n"
    "# observatory\n! mpcCode C51\n! name WISE\n"
    "# submitter\n! name J. Doe\n! institution Example Observatory\n! email doe@example.org\n"
    "# observers\n! name J. Doe\n"
    "# measurers\n! name A. Smith\n"
    "# telescope\n! name WISE\n! design Reflector\n! aperture 0.4\n! detector CCD\n"
    "# software\n! objectDetection own pipeline\n! astrometry Astrometrica\n"
    "# fundingSource NASA\n"
    "# comment\n! line every field kept\n"
    "permID|provID|obsID|trkSub|artSat|mode|stn|obsTime|ra|dec|rmsRA|rmsDec|rmsCorr|astCat|mag|rmsMag|band|photCat|"
    "ref|notes|remarks\n"
    "433||o1||||C51|2020-07-04T12:00:00.000Z|188.73658333|1.03427778|0.1|0.1|0.05|Gaia2|19.5||V||MPS 1|K|kept\n"
    "434||||||C51|2020-07-04T12:00:01.000Z|188.7|1.0|||||||||||\n"
    "permID|trx|rcv|obsTime|delay|doppler|com|frq\n"
    "101955|253|254|2011-09-28T09:00:00Z|12.3456789||1|8560\n"
    "101955|253|254|2011-09-28T09:00:00Z||-12.345|1|8560\n";

TEST(EveryField, SameVersionXmlKeepsEveryFieldContextEntryAndRadarRecord) {
    EXPECT_EQ(convert_text(kEveryFieldXml, "ades-xml-2022"), kEveryFieldXml);
    // An empty list means the output passes the toolkit's general schema.
    EXPECT_EQ(test_support::general_schema_errors(kEveryFieldXml), std::vector<std::string>{});
}

TEST(EveryField, SameVersionPsvKeepsEveryColumnAndStartsANewTableAtEachHeaderRow) {
    const AstrometryDocument document = parse_ades_psv(kEveryFieldPsv);
    // Four observations: two optical rows, then two radar rows. Index 2 is the first radar row.
    ASSERT_EQ(document.observations.size(), 4u);
    EXPECT_EQ(document.observations[2].kind, ObservationKind::Radar);
    // Radar columns such as trx are kept in the generic field map, and a radar record has no ra.
    EXPECT_EQ(document.observations[2].fields.get(AdesFieldId::trx), "253");
    EXPECT_FALSE(document.observations[2].ra_deg.has_value());

    const std::string again = convert_text(kEveryFieldPsv, "ades-psv-2022");
    // Everything before the first column line, meaning the version line and every context group,
    // is reproduced exactly.
    EXPECT_EQ(again.substr(0, again.find("permID|")), kEveryFieldPsv.substr(0, kEveryFieldPsv.find("permID|")));
    // The obsID column survives even though the writer chooses its own column set.
    EXPECT_NE(again.find("|obsID|"), std::string::npos) << again;
    // The radar rows are written under a column line of their own, after the optical rows.
    EXPECT_NE(again.find("\npermID|trx|rcv|obsTime|delay|doppler|com|frq\n"), std::string::npos) << again;
    // Reading the output back gives observations equal to the first parse, so no field is lost.
    EXPECT_EQ(parse_ades_psv(again).observations, document.observations);
    // psvtoxml_of returns the toolkit's output; the absence of "failed" means the PSV read back.
    EXPECT_EQ(test_support::psvtoxml_of(again).find("failed"), std::string::npos);
}

TEST(EveryField, CrossFormatOutputsPassTheToolkit) {
    // Each input is converted to both versions in both formats. The XML must pass the schema, and
    // the PSV must start with its version line, convert through psvtoxml without failing and yield
    // schema-valid XML.
    for (const std::string& input : {kEveryFieldXml, kEveryFieldPsv}) {
        for (const char* version : {"2017", "2022"}) {
            const std::string xml = convert_text(input, std::string("ades-xml-") + version);
            EXPECT_EQ(test_support::general_schema_errors(xml), std::vector<std::string>{}) << xml;
            const std::string psv = convert_text(input, std::string("ades-psv-") + version);
            EXPECT_TRUE(psv.starts_with(std::string("# version=") + version + "\n"));
            const std::string read_back = test_support::psvtoxml_of(psv);
            EXPECT_EQ(read_back.find("failed"), std::string::npos) << read_back;
            EXPECT_EQ(test_support::general_schema_errors(read_back), std::vector<std::string>{}) << read_back;
        }
    }
}

TEST(EveryField, MergedBlocksKeepEveryContextEntryAndTheirOwnStations) {
    const std::string block_a =
        "<obsBlock><obsContext><observatory><mpcCode>568</mpcCode><name>Mauna Kea</name></observatory>"
        "<software><astrometry>A</astrometry></software></obsContext><obsData><optical><permID>1</permID>"
        "<mode>CCD</mode><obsTime>2024-01-01T00:00:00Z</obsTime><ra>1</ra><dec>2</dec></optical></obsData></obsBlock>";
    const std::string block_b =
        "<obsBlock><obsContext><observatory><mpcCode>691</mpcCode></observatory><fundingSource>NSF</fundingSource>"
        "</obsContext><obsData><optical><permID>2</permID><mode>CCD</mode><obsTime>2024-01-01T00:00:00Z</obsTime>"
        "<ra>3</ra><dec>4</dec></optical></obsData></obsBlock>";
    const std::string xml = "<ades version=\"2022\">" + block_a + block_b + "</ades>";
    // Converting to "xml" merges the two blocks, and parse_text reads the result back.
    const AstrometryDocument merged = parse_text(convert_text(xml, "xml"));
    ASSERT_EQ(merged.observations.size(), 2u);
    EXPECT_EQ(merged.observations[0].stn, "568");
    // Neither record has an stn element, yet each keeps the mpcCode of its own block as its
    // station.
    EXPECT_EQ(merged.observations[1].stn, "691");
    // Context entries from both blocks are kept in block order: the observatory name and software
    // from the first, fundingSource from the second.
    EXPECT_EQ(merged.header.other_context,
              (std::vector<ContextEntry>{{"observatory", "name", "Mauna Kea"}, {"software", "astrometry", "A"},
                                         {"fundingSource", "", "NSF"}}));
}

TEST(EveryField, AGroupHoldingItsTextKeepsEveryEntryBesideTheNamedEntriesOfItsName) {
    // "# fundingSource NASA" and "# software loose text" put their text on the group line, while
    // "# software" followed by "! astrometry A" holds a named entry.
    const std::string psv =
        "# version=2022\n# observatory\n! mpcCode C51\n# fundingSource NASA\n# software\n! astrometry A\n"
        "# fundingSource ESA\n# software loose text\n"
        "permID|mode|stn|obsTime|ra|dec|astCat\n1|CCD|C51|2024-01-01T00:00:00Z|1|2|Gaia2\n";
    const std::vector<ContextEntry> read = parse_ades_psv(psv).header.other_context;
    // Group-line text becomes an entry with an empty name. Both fundingSource entries and both
    // software entries are kept in their original order.
    ASSERT_EQ(read, (std::vector<ContextEntry>{{"fundingSource", "", "NASA"}, {"software", "astrometry", "A"},
                                               {"fundingSource", "", "ESA"}, {"software", "", "loose text"}}));
    for (const char* target : {"ades-xml-2022", "ades-psv-2022"}) {
        // The XML and PSV writers must both give back the same entries in the same order.
        EXPECT_EQ(parse_text(convert_text(psv, target)).header.other_context, read) << target;
    }
}

TEST(EveryField, TheFieldTableIsWhatTheGeneratorWritesFromTheMasterDefinition) {
    const std::filesystem::path source = vantiro::test_support::source_dir();
    // Runs the XSLT over the master field definition and compares the result byte for byte with
    // the checked-in header.
    const std::string written = ades::transformFileViaXSLT(source / "reference/data/xml/adesmaster.xml",
                                                           source / "scripts/ades_fields.xslt")
                                    .toString();
    EXPECT_EQ(test_support::read_bytes(source / "src/model/ades_field_table.hpp"), written)
        << "src/model/ades_field_table.hpp is out of date: run scripts/generate-ades-fields";
}

}  // namespace
}  // namespace vantiro
