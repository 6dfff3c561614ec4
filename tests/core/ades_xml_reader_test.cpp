/*
 * Tests parse_ades_xml, which turns ADES XML text into an AstrometryDocument: a Header filled from
 * obsContext, observations from optical and radar elements, plus warnings and the `skipped`
 * reports. Small builders wrap fragments into whole documents (optical, ades_document,
 * kOneOptical), and two checkers compare results (expect_reports, expect_same_document). The tests
 * cover namespaces and prefixes, root version detection, errors for bad roots or malformed text,
 * how context entries map into the header, observation fields and their fallbacks, reports of
 * markup nothing holds, entity and CDATA resolution, refusal of external entities, and documents
 * large enough to cross the parser's chunks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/errors.hpp"

namespace vantiro {
namespace {

std::string optical(const std::string& children) {
    return "<optical>" + children + "</optical>";
}

// root_attributes is pasted directly after "<ades", so it must begin with a space, as the version
// cases do. The block content goes inside a single obsBlock.
std::string ades_document(const std::string& block_content, const std::string& root_attributes = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades" + root_attributes + "><obsBlock>" +
           block_content + "</obsBlock></ades>\n";
}

// One entry of what a reading reports: its reason, how many it counts, and the first's line and example.
struct ExpectedReport {
    std::string reason;
    std::size_t count;
    std::size_t line;
    std::string example;
};

// First requires exactly as many reports as expected entries. Then it looks up each entry by its
// reason text, so the order of reports does not matter, and a missing reason stops that entry's
// checks.
void expect_reports(const SkippedLines& reported, const std::vector<ExpectedReport>& expected) {
    ASSERT_EQ(reported.size(), expected.size());
    for (const ExpectedReport& entry : expected) {
        const auto found = std::ranges::find(reported, entry.reason, &SkippedLine::reason);
        ASSERT_NE(found, reported.end()) << entry.reason;
        EXPECT_EQ(found->count, entry.count) << entry.reason;
        EXPECT_EQ(found->line_number, entry.line) << entry.reason;
        EXPECT_EQ(found->text, entry.example) << entry.reason;
    }
}

// One optical observation with identifier, mode, station, time and angles, wrapped in obsData.
// Tests use it as filler so that every document has an observation.
const std::string kOneOptical =
    "<obsData>" +
    optical("<provID>2024 AB1</provID><mode>CCD</mode><stn>568</stn>"
            "<obsTime>2024-01-01T00:00:00Z</obsTime><ra>10.5</ra><dec>-5.25</dec>") +
    "</obsData>";

// Compares only the header code, contacts, observers and telescope, plus each observation's
// provID, time and ra. Other fields may differ without failing.
void expect_same_document(const AstrometryDocument& a, const AstrometryDocument& b) {
    EXPECT_EQ(a.header.mpc_code, b.header.mpc_code);
    EXPECT_EQ(a.header.contacts, b.header.contacts);
    EXPECT_EQ(a.header.observers, b.header.observers);
    EXPECT_EQ(a.header.telescope, b.header.telescope);
    ASSERT_EQ(a.observations.size(), b.observations.size());
    for (std::size_t i = 0; i < a.observations.size(); ++i) {
        EXPECT_EQ(a.observations[i].prov_id, b.observations[i].prov_id);
        EXPECT_EQ(a.observations[i].obs_time, b.observations[i].obs_time);
        EXPECT_EQ(a.observations[i].ra_deg, b.observations[i].ra_deg);
    }
}

// The same body, read plain, under a default namespace and with every element prefixed "a:", must
// give the same document. So matching goes by local name only.
TEST(AdesXmlReader, ReadsNamespacedAndPrefixedDocumentsLikePlainOnes) {
    const std::string body =
        "<obsBlock><obsContext><observatory><mpcCode>568</mpcCode></observatory>"
        "<observers><name>A. Obs</name></observers>"
        "<telescope><aperture>0.5</aperture><design>Reflector</design></telescope></obsContext>" +
        kOneOptical + "</obsBlock>";
    const std::string plain = "<ades version=\"2022\">" + body + "</ades>";
    const std::string default_namespace = "<ades xmlns=\"urn:ades\" version=\"2022\">" + body + "</ades>";
    std::string prefixed_body = body;
    // Inserts "a:" after each '<', or after "</" for end tags, and ++at steps past the '<' just
    // handled. For example, "<obsBlock>" becomes "<a:obsBlock>" and "</mpcCode>" becomes
    // "</a:mpcCode>".
    for (std::size_t at = 0; (at = prefixed_body.find('<', at)) != std::string::npos; ++at) {
        prefixed_body.insert(prefixed_body[at + 1] == '/' ? at + 2 : at + 1, "a:");
    }
    const std::string prefixed = "<a:ades xmlns:a=\"urn:ades\" version=\"2022\">" + prefixed_body + "</a:ades>";

    const AstrometryDocument expected = parse_ades_xml(plain);
    EXPECT_EQ(expected.header.mpc_code, "568");
    // Aperture and design are joined as "<aperture>-m <design>".
    EXPECT_EQ(expected.header.telescope, "0.5-m Reflector");
    ASSERT_EQ(expected.observations.size(), 1u);
    expect_same_document(parse_ades_xml(default_namespace), expected);
    expect_same_document(parse_ades_xml(prefixed), expected);
}

TEST(AdesXmlReader, TakesTheVersionFromTheRoot) {
    struct Case {
        std::string root_attributes;
        AdesVersion version;
    };
    // A missing version and the unknown "1.0" both fall back to V2022, while "2017" and "2017.1"
    // both give V2017. source_format follows the same version.
    const Case cases[] = {
        {"", AdesVersion::V2022},
        {" version=\"2017\"", AdesVersion::V2017},
        {" version=\"2017.1\"", AdesVersion::V2017},
        {" version=\"1.0\"", AdesVersion::V2022},
    };
    for (const Case& c : cases) {
        const AstrometryDocument document = parse_ades_xml(ades_document(kOneOptical, c.root_attributes));
        EXPECT_EQ(document.source_format, Format::ades_xml(c.version)) << c.root_attributes;
        EXPECT_EQ(document.ades_version, c.version) << c.root_attributes;
    }
}

// A well-formed document with a root other than ades raises ConversionError with an exact message.
// Malformed text, empty text and a second root after a finished document raise XmlParseError
// instead.
TEST(AdesXmlReader, RejectsOtherRootsAndMalformedText) {
    try {
        parse_ades_xml("<root><obsBlock/></root>");
        FAIL() << "expected an error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Root element must be ades.");
    }
    // A malformed text is reported as such even when its root is not ades.
    EXPECT_THROW(parse_ades_xml("<root><a></root>"), xml::XmlParseError);
    EXPECT_THROW(parse_ades_xml(""), xml::XmlParseError);
    EXPECT_THROW(parse_ades_xml(ades_document(kOneOptical) + "<ades/>"), xml::XmlParseError);
    try {
        parse_ades_xml("<ades>\n<obsBlock>\n</ades>");
        FAIL() << "expected an error";
    } catch (const xml::XmlParseError& error) {
        EXPECT_NE(std::string(error.what()).find("line 3"), std::string::npos) << error.what();
    }
}

// Shows how each context entry maps into the header. The code is trimmed, and submitter name and
// institution are joined by ", " into both contact and contacts, while the empty email stays out
// of submitter_fields. The telescope becomes "aperture-m design + detector", ack lines are joined
// by a space, additionalContact goes to ac2, and comment lines become a list. fundingSource is
// dropped without a warning.
TEST(AdesXmlReader, AppliesTheContextTable) {
    const std::string context =
        "<obsContext>"
        "<observatory><mpcCode> 568 </mpcCode></observatory>"
        "<submitter><name>J. Doe</name><institution>Observatory X</institution><email></email></submitter>"
        "<observers><name>A. One</name><name>B. Two</name></observers>"
        "<measurers><name>C. Three</name></measurers>"
        "<telescope><aperture>0.5</aperture><design>Reflector</design><detector>CCD</detector></telescope>"
        "<net>Gaia-DR3</net>"
        "<ack><line>first</line><line>second</line></ack>"
        "<additionalContact>a@b.org</additionalContact>"
        "<comment><line>one</line><line>two</line></comment>"
        "<fundingSource>ignored</fundingSource>"
        "</obsContext>";
    const AstrometryDocument document = parse_ades_xml(ades_document(context + kOneOptical));
    const Header& header = document.header;
    EXPECT_EQ(header.mpc_code, "568");
    EXPECT_EQ(header.contact, "J. Doe, Observatory X");
    EXPECT_EQ(header.contacts, (TextList{"J. Doe, Observatory X"}));
    EXPECT_EQ(header.submitter_fields, (TextMap{{"name", "J. Doe"}, {"institution", "Observatory X"}}));
    EXPECT_EQ(header.observers, (TextList{"A. One", "B. Two"}));
    EXPECT_EQ(header.measurers, (TextList{"C. Three"}));
    EXPECT_EQ(header.telescope, "0.5-m Reflector + CCD");
    EXPECT_EQ(header.network, "Gaia-DR3");
    EXPECT_EQ(header.ack, "first second");
    EXPECT_EQ(header.ac2, "a@b.org");
    EXPECT_EQ(header.comments, (TextList{"one", "two"}));
    EXPECT_TRUE(document.warnings.empty());
}

// The second block's context replaces the code and the telescope; a telescope with only a name
// gives just "T1". The first block's ack survives because the second has none. Direct text in ack
// wins over its line children.
TEST(AdesXmlReader, LaterContextsOverrideAndExtendEarlierOnes) {
    const std::string first =
        "<obsContext><observatory><mpcCode>568</mpcCode></observatory>"
        "<telescope><aperture>0.5</aperture><design>Reflector</design></telescope>"
        "<ack>direct text<line>ignored</line></ack></obsContext>";
    const std::string second =
        "<obsContext><observatory><mpcCode>691</mpcCode></observatory>"
        "<telescope><name>T1</name></telescope><observers><name>X</name></observers></obsContext>";
    const AstrometryDocument document =
        parse_ades_xml("<ades><obsBlock>" + first + kOneOptical + "</obsBlock><obsBlock>" + second +
                       kOneOptical + "</obsBlock></ades>");
    EXPECT_EQ(document.header.mpc_code, "691");
    EXPECT_EQ(document.header.telescope, "T1");
    EXPECT_EQ(document.header.ack, "direct text");
    EXPECT_EQ(document.observations.size(), 2u);
}

// With no context at all, the blank mpcCode is passed over. The first non-blank code in document
// order, F51, wins over the later T05, and the stn G96 is not used.
TEST(AdesXmlReader, TakesTheFirstObservatoryCodeAnywhereWhenNoContextHasOne) {
    const AstrometryDocument document = parse_ades_xml(
        "<ades><mpcCode> </mpcCode><obsData>" + optical("<stn>G96</stn><ra>1</ra><dec>2</dec>") +
        "</obsData><other><mpcCode>F51</mpcCode></other><mpcCode>T05</mpcCode></ades>");
    EXPECT_EQ(document.header.mpc_code, "F51");
    // An observatory without a code in a context still sets the (empty) code.
    const AstrometryDocument emptied = parse_ades_xml(
        "<ades><mpcCode>F51</mpcCode><obsBlock><obsContext><observatory><mpcCode/></observatory>"
        "</obsContext>" + kOneOptical + "</obsBlock></ades>");
    EXPECT_EQ(emptied.header.mpc_code, "");
}

// The second optical element has no children, so four optical elements give three observations.
// The identifier comes from provID, trkSub or artSat, and a repeated mode keeps the later one. ra
// must be a whole number, so "12.5abc" is rejected, while dec " -1.5 " is trimmed first. fltr
// fills band only when no band element is given, an empty mode falls back to CCD, and entities in
// remarks are decoded.
TEST(AdesXmlReader, ReadsOpticalChildrenIntoObservations) {
    const std::string data =
        "<obsData>" +
        optical("<permID>433</permID><provID>1898 DQ</provID><mode>CCD</mode><mode>CMO</mode>"
                "<stn>500</stn><obsTime>2024-02-03T04:05:06.7Z</obsTime><ra>12.5abc</ra><dec> -1.5 </dec>"
                "<rmsRA>0.1</rmsRA><rmsDec>0.2</rmsDec><astCat>Gaia3</astCat><mag>15.1</mag>"
                "<rmsMag>0.05</rmsMag><fltr>V</fltr><photCat>Gaia3</photCat><notes>K</notes>"
                "<remarks>a &amp; b</remarks><unknownField>x</unknownField>") +
        optical("") + optical("<trkSub>abc</trkSub><band></band><fltr>R</fltr><ra>1</ra><dec>2</dec>") +
        optical("<fltr>R</fltr><mode></mode><artSat>2020-001A</artSat>") + "</obsData>";
    const AstrometryDocument document = parse_ades_xml(ades_document(data));
    ASSERT_EQ(document.observations.size(), 3u);

    const Observation& full = document.observations[0];
    EXPECT_EQ(full.perm_id, "433");
    EXPECT_EQ(full.prov_id, "1898 DQ");
    EXPECT_EQ(full.raw_id, "1898 DQ");
    EXPECT_EQ(full.mode, "CMO");
    EXPECT_EQ(full.stn, "500");
    EXPECT_EQ(full.obs_time, "2024-02-03T04:05:06.7Z");
    EXPECT_FALSE(full.ra_deg.has_value());
    EXPECT_EQ(full.dec_deg, -1.5);
    EXPECT_EQ(full.rms_ra, "0.1");
    EXPECT_EQ(full.rms_dec, "0.2");
    EXPECT_EQ(full.ast_cat, "Gaia3");
    EXPECT_EQ(full.mag, "15.1");
    EXPECT_EQ(full.rms_mag, "0.05");
    EXPECT_EQ(full.band, "V");
    EXPECT_EQ(full.phot_cat, "Gaia3");
    EXPECT_EQ(full.notes, "K");
    EXPECT_EQ(full.remarks, "a & b");
    EXPECT_TRUE(full.discovery.empty());

    EXPECT_EQ(document.observations[1].band, "") << "an empty band is kept over fltr";
    EXPECT_EQ(document.observations[1].raw_id, "abc");
    EXPECT_EQ(document.observations[2].band, "R");
    EXPECT_EQ(document.observations[2].mode, "CCD");
    EXPECT_EQ(document.observations[2].raw_id, "2020-001A");
    EXPECT_TRUE(document.warnings.empty()) << "a childless optical is skipped without warning";
}

// A document with only unsupported observation types is refused as a whole. In a mixed one, radar
// is read with its own fields, and the offset and childless radar are dropped. The warning names
// the offset type once.
TEST(AdesXmlReader, ReadsOpticalAndRadarObservationsOnly) {
    const std::string other = "<offset><permID>1566</permID></offset>";
    try {
        parse_ades_xml(ades_document("<obsData>" + other + other + "</obsData>"));
        FAIL() << "expected an error";
    } catch (const ConversionError& error) {
        EXPECT_STREQ(error.what(), "Own logic currently supports optical ADES observations only.");
    }

    const std::string radar = "<radar><permID>1566</permID><trx>253</trx><delay>1.5</delay></radar>";
    const AstrometryDocument mixed = parse_ades_xml(ades_document(
        "<obsData>" + radar + optical("<ra>1</ra><dec>2</dec>") + "<offset/><radar/></obsData>"));
    ASSERT_EQ(mixed.observations.size(), 2u);
    EXPECT_EQ(mixed.observations[0].kind, ObservationKind::Radar);
    EXPECT_EQ(mixed.observations[0].perm_id, "1566");
    EXPECT_EQ(mixed.observations[0].fields.get(AdesFieldId::delay), "1.5");
    EXPECT_EQ(mixed.observations[0].mode, "CCD") << "the record's default mode; radar writers have no mode";
    EXPECT_EQ(mixed.warnings, (TextList{"Skipped unsupported ADES observation types: offset"}));

    // Optical elements count wherever they stand, as in distributions without obsBlock.
    const AstrometryDocument bare = parse_ades_xml("<ades version=\"2017\">" +
                                                   optical("<ra>1</ra><dec>2</dec>") + "</ades>");
    EXPECT_EQ(bare.observations.size(), 1u);
}

// Elements and attributes that no field or header entry holds are reported once per kind,
// counted, with the line and example of the first; what is held is not.
TEST(AdesXmlReader, ReportsMarkupNothingHolds) {
    const std::string context =
        "<obsContext>\n"
        "<observatory><mpcCode>568</mpcCode><name>Mauna Kea</name></observatory>\n"
        "<observers><name>A. One</name><role>lead</role><role>second</role></observers>\n"
        "<software><astrometry><version>4.16</version></astrometry></software>\n"
        "<telescope units=\"m\"><aperture>0.5</aperture></telescope>\n"
        "<ack>thanks</ack>\n"
        "</obsContext>\n";
    const std::string observation = optical(
        "<provID>2024 AB1</provID><ra>1</ra><dec>2</dec><weather>clear</weather><mag sys=\"AB\">18.5</mag>"
        "<remarks>clear<b>!</b></remarks>");
    const AstrometryDocument document =
        parse_ades_xml(ades_document(context + "<obsData>\n" + observation + "\n" + observation + "</obsData>"));
    ASSERT_EQ(document.observations.size(), 2u);
    EXPECT_EQ(document.observations[0].mag, "18.5");
    EXPECT_EQ(document.header.ack, "thanks");

    const std::vector<ExpectedReport> expected{
        {"attribute units of <telescope> left out (no ADES field or header entry holds it)", 1, 6, "units=\"m\""},
        {"attribute sys of <mag> left out (no ADES field or header entry holds it)", 2, 10, "sys=\"AB\""},
        {"element <weather> of an observation left out (no ADES field)", 2, 10, "clear"},
        {"element <b> inside <remarks> of an observation left out (a field holds text only)", 2, 10, "!"},
        {"obsContext element observers/role left out (the header has no place for it)", 2, 4, "<role>lead</role>"},
        {"obsContext element software/astrometry/version left out (the header has no place for it)", 1, 5,
         "<version>4.16</version>"},
    };
    expect_reports(document.skipped, expected);

    // A plain document reports nothing.
    EXPECT_TRUE(parse_ades_xml(ades_document(kOneOptical)).skipped.empty());
}

// A field given twice keeps the later value, and a ra or dec that is no number is left out:
// both are reported. The defaulted mode is no earlier value.
TEST(AdesXmlReader, ReportsValuesAnObservationCannotKeep) {
    const AstrometryDocument document = parse_ades_xml(ades_document(
        "<obsData>\n" +
        optical("<mode>CCD</mode><obsTime>A</obsTime><obsTime>B</obsTime><ra>1x</ra><dec>2</dec>"
                "<obsSubID>a</obsSubID><obsSubID>b</obsSubID>") +
        "\n" + optical("<ra>1</ra><dec>2..</dec>") + "</obsData>"));
    ASSERT_EQ(document.observations.size(), 2u);
    EXPECT_EQ(document.observations[0].obs_time, "B");
    EXPECT_EQ(document.observations[0].ra_deg, std::nullopt);
    EXPECT_EQ(document.observations[0].fields.get(AdesFieldId::obsSubID), "b");
    EXPECT_EQ(document.observations[1].dec_deg, std::nullopt);

    const std::vector<ExpectedReport> expected{
        {"element <obsTime> given twice in an observation, the later one read", 1, 3, "B"},
        {"element <obsSubID> given twice in an observation, the later one read", 1, 3, "b"},
        {"element <ra> of an observation left out (no number)", 1, 3, "1x"},
        {"element <dec> of an observation left out (no number)", 1, 4, "2.."},
    };
    expect_reports(document.skipped, expected);
}

// Resolves an entity declared in the internal subset, drops the comment inside mpcCode so "0" and
// "32" join into "032", and turns a numeric character reference into UTF-8. CDATA text is taken
// literally, so "a < b" is kept.
TEST(AdesXmlReader, ResolvesCharacterDataLikeAnXmlParser) {
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
        "<!DOCTYPE ades [<!ENTITY site \"Sonneberg\">]>\n"
        "<ades><obsBlock><obsContext><observatory><mpcCode>0<!-- note -->32</mpcCode></observatory>"
        "<comment><line>&site; &#x2014; Th\xC3\xBCringen</line><line><![CDATA[a < b]]></line></comment>"
        "</obsContext>" +
        kOneOptical + "</obsBlock></ades>";
    const AstrometryDocument document = parse_ades_xml(text);
    EXPECT_EQ(document.header.mpc_code, "032");
    EXPECT_EQ(document.header.comments, (TextList{"Sonneberg \xE2\x80\x94 Th\xC3\xBCringen", "a < b"}));
}

class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& content)
        : path_(std::filesystem::temp_directory_path() / name) {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any parse starts.
        std::ofstream(path_) << content;
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    std::string uri() const { return "file://" + path_.string(); }

private:
    std::filesystem::path path_;
};

// Tries three routes to outside content: a SYSTEM general entity, an external DTD subset and an
// external parameter entity. The first two leave the reference empty, so "[...]" reads back as
// "[]". In the third, the declaration is never seen, so using the entity is a parse error.
TEST(AdesXmlReader, NeverLoadsExternalEntitiesOrDtds) {
    const TemporaryFile secret("vantiro_ades_xml_secret.txt", "TOP-SECRET");
    const TemporaryFile dtd("vantiro_ades_xml_secret.dtd", "<!ENTITY leaked \"TOP-SECRET\">");
    const std::string context = "<obsContext><comment><line>[&secret;]</line></comment></obsContext>";
    const std::string body = "<ades><obsBlock>" + context + kOneOptical + "</obsBlock></ades>";
    const std::string leaked_body =
        "<ades><obsBlock><obsContext><comment><line>[&leaked;]</line></comment></obsContext>" + kOneOptical +
        "</obsBlock></ades>";
    // An external general entity stays empty.
    const AstrometryDocument general =
        parse_ades_xml("<!DOCTYPE ades [<!ENTITY secret SYSTEM \"" + secret.uri() + "\">]>" + body);
    EXPECT_EQ(general.header.comments, (TextList{"[]"}));
    // An external DTD subset is not read, so the entity it declares stays empty.
    const AstrometryDocument subset = parse_ades_xml("<!DOCTYPE ades SYSTEM \"" + dtd.uri() + "\">" + leaked_body);
    EXPECT_EQ(subset.header.comments, (TextList{"[]"}));
    // An external parameter entity is not read either; the entity it would declare is undefined.
    try {
        parse_ades_xml("<!DOCTYPE ades [<!ENTITY % p SYSTEM \"" + dtd.uri() + "\"> %p;]>" + leaked_body);
        FAIL() << "expected an error";
    } catch (const xml::XmlParseError& error) {
        EXPECT_NE(std::string(error.what()).find("Entity 'leaked' not defined"), std::string::npos);
    }
}

TEST(AdesXmlReader, ReadsLargeDocumentsAcrossParserChunks) {
    // Several MB, so that element starts, texts and entity references cross the parser's pieces.
    std::string data = "<obsData>";
    // 30000 optical elements with long remarks and entity references give several MB of text.
    constexpr int kCount = 30000;
    for (int index = 0; index < kCount; ++index) {
        data += optical("<trkSub>t" + std::to_string(index) +
                        "</trkSub><stn>F51</stn><obsTime>2024-01-01T00:00:00.000Z</obsTime><ra>" +
                        std::to_string(index % 360) + ".123456789</ra><dec>-1.5</dec>"
                        "<remarks>x &amp; y &lt; z, a padding text to make the elements longer</remarks>");
    }
    data += "</obsData>";
    const AstrometryDocument document = parse_ades_xml(ades_document(data));
    // ASSERT inside the loop stops at the first wrong observation, so a failure does not print
    // thousands of messages.
    ASSERT_EQ(document.observations.size(), static_cast<std::size_t>(kCount));
    for (const Observation& observation : document.observations) {
        ASSERT_EQ(observation.remarks, "x & y < z, a padding text to make the elements longer");
        ASSERT_EQ(observation.stn, "F51");
    }
    EXPECT_EQ(document.observations.back().trk_sub, "t" + std::to_string(kCount - 1));
    // For the last index, 29999 % 360 is 119, so the expected ra is 119.123456789.
    EXPECT_DOUBLE_EQ(*document.observations.back().ra_deg, (kCount - 1) % 360 + 0.123456789);
}

}  // namespace
}  // namespace vantiro
