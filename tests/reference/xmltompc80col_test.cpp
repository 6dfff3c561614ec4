// The ADES XML to OBS80 converter: the 80-column layout of every kind of line, header lines,
// the walk's checks and messages, and what is written when a run fails.

#include <gtest/gtest.h>

#include <sstream>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/mpc80col_lines.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "support/test_files.hpp"

namespace ades {
namespace {

using test::line80;

struct Obs80Conversion {
    std::string lines;
    std::string report;
    std::string failure;  // the message of the failure that ended the run, if any
};

// convertXml writes the XML as in.xml in a fresh scratch directory, runs the converter with the
// given settings and turns any std::exception into a failure message. The streams are read after
// the try block, so whatever was written before a throw still reaches the result, which is what
// the partial-output tests compare.
Obs80Conversion convertXml(const std::string& xml, const XmlToMpc80ColSettings& settings = {}) {
    const vantiro::test_support::ScratchDir dir;
    vantiro::test_support::write_bytes(dir / "in.xml", xml);
    std::ostringstream lines;
    std::ostringstream report;
    Obs80Conversion result;
    try {
        xmltompc80col(dir / "in.xml", lines, report, settings);
    } catch (const std::exception& error) {
        // Tests compare this text verbatim, so a change to any converter message changes their
        // expectations.
        result.failure = error.what();
    }
    result.lines = lines.str();
    result.report = report.str();
    return result;
}

// Every document in these tests has this root with version 2022.
std::string ades(const std::string& content) { return "<ades version=\"2022\">" + content + "</ades>"; }

// One obsBlock with exactly one obsContext and one obsData; either may be empty, which writes only
// header lines or only observations.
std::string block(const std::string& context, const std::string& data) {
    return "<obsBlock><obsContext>" + context + "</obsContext><obsData>" + data + "</obsData></obsBlock>";
}

// An optical element with the given children after an identifier, a mode and a station.
std::string optical(const std::string& children, const std::string& stn = "568") {
    // The fixed children give the fields of plainLine: ra 188.736621 / 15 = 12.582441 h = 12 34
    // 56.789, dec -0.5 = -00 30 00.00, and 02:57:46.080 is 10666.08 s of 86400, day fraction
    // 0.123450.
    return "<optical><permID>433</permID><mode>CCD</mode><stn>" + stn + "</stn>" +
           "<obsTime>2014-09-23T02:57:46.080Z</obsTime><ra>188.736621</ra><dec>-0.5</dec><astCat>UCAC4</astCat>" +
           children + "</optical>";
}

// Columns given to line80 are 1-based, as the replace with column - 1 below relies on; the time,
// RA and Dec run together from column 16 with no separating blanks. Column 72 holds q for astCat
// UCAC4, and 78 the station.
const std::string plainLine =
    line80({{1, "00433"}, {15, "C2014 09 23.12345012 34 56.789-00 30 00.00"}, {72, "q"}, {78, "568"}});

// With no precision children, time has six decimals of the day, RA thousandths of a second and Dec
// hundredths of an arcsecond.
TEST(XmlToMpc80Col, WritesAnOpticalLineWithTheDefaultPrecisions) {
    const Obs80Conversion result = convertXml(ades(block("", optical(""))));
    EXPECT_EQ(result.lines, plainLine + "\n");
    // Joining report and failure checks with one comparison that both are empty.
    EXPECT_EQ(result.report + result.failure, "");

    // lowPrecision gives one decimal fewer in each field: day 23.12345, RA 56.79 and Dec 00.0,
    // each followed by a blank.
    const Obs80Conversion coarse = convertXml(ades(block("", optical(""))), XmlToMpc80ColSettings::lowPrecision());
    EXPECT_EQ(coarse.lines,
              line80({{1, "00433"}, {15, "C2014 09 23.12345 12 34 56.79 -00 30 00.0"}, {72, "q"}, {78, "568"}}) + "\n");

    // precTime 1000 leaves three decimals of the day; precRA 1 rounds 56.789 up to whole seconds,
    // 57; precDec 60 drops the arcseconds.
    const Obs80Conversion given =
        convertXml(ades(block("", optical("<precTime>1000</precTime><precRA>1</precRA><precDec>60</precDec>"))));
    EXPECT_EQ(given.lines,
              line80({{1, "00433"}, {15, "C2014 09 23.123   12 34 57    -00 30"}, {72, "q"}, {78, "568"}}) + "\n");
}

// Each case adds one child and expects plainLine changed only in the given columns. mag is rounded
// to two decimals in five columns (21.123 to 21.12, 9.87 right-aligned, a whole 20 left-aligned),
// band keeps its last letter or blanks for UNK, and ref MPC 12345 gives 12345 while MPS 1 gives
// a0001.
TEST(XmlToMpc80Col, FillsTheColumnsFromTheObservationsChildren) {
    const struct {
        std::string children;
        int column;
        std::string text;
    } cases[] = {
        {"<mag>21.123</mag>", 66, "21.12"},
        {"<mag>9.87</mag>", 66, " 9.87"},
        {"<mag>20</mag>", 66, "20   "},
        {"<band>Vj</band>", 71, "V"},
        {"<band>Sg</band>", 71, "g"},
        {"<band>G</band>", 71, "G"},
        {"<band>UNK</band>", 71, " "},
        {"<notes>KB</notes>", 14, "K"},
        {"<prog>0g</prog>", 14, "A"},
        {"<disc>*</disc>", 13, "*"},
        {"<deprecated>x</deprecated>", 15, "x"},
        {"<subFrm>B1950.0</subFrm>", 15, "A"},
        {"<ref>MPC 12345</ref>", 73, "12345"},
        {"<ref>MPS 1</ref>", 73, "a0001"},
        {"<ref>E2023</ref>", 73, "E2023"},
        {"<ref>ABC</ref>", 73, "ABC  "},
        {"<provID>2015 TB5</provID>", 1, "00433K15T05B"},
    };
    for (const auto& [children, column, text] : cases) {
        std::string expected = plainLine;
        // column - 1 turns the 1-based column into a string index; replacing text.size()
        // characters keeps the line at 80.
        expected.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        EXPECT_EQ(convertXml(ades(block("", optical(children)))).lines, expected + "\n") << children;
    }
    // An unknown catalogue gives a blank column 72; an artificial satellite its name.
    const std::string other = convertXml(ades(block("", "<optical><artSat>2020-001A</artSat><mode>CCD</mode><stn>568</stn>"
                                                        "<obsTime>2014-09-23T02:57:46.080Z</obsTime><ra>188.736621</ra>"
                                                        "<dec>-0.5</dec><astCat>Nowhere</astCat></optical>")))
                                  .lines;
    // The artificial satellite name starts at column 4 with no permID, and the unknown astCat
    // leaves column 72 blank.
    EXPECT_EQ(other, line80({{4, "2020-001A"}, {15, "C2014 09 23.12345012 34 56.789-00 30 00.00"}, {78, "568"}}) + "\n");
}

// ra 359.99999999 / 15 is just under 24 h, so the seconds round to 60.000, carry through minutes
// and hours and wrap to 00 00 00.000. dec -29.9999999 is 0.00036 arcseconds short of 30 degrees
// and carries to -30 00 00.00 the same way.
TEST(XmlToMpc80Col, CarriesRoundedMinutesIntoHoursAndDegrees) {
    const std::string xml = ades(block("", "<optical><permID>433</permID><mode>CCD</mode><stn>568</stn>"
                                           "<obsTime>2014-09-23T02:57:46.080Z</obsTime><ra>359.99999999</ra>"
                                           "<dec>-29.9999999</dec><astCat>UCAC4</astCat></optical>"));
    // Index 32 is column 33; 24 characters cover the RA field and then the Dec field.
    EXPECT_EQ(convertXml(xml).lines.substr(32, 24), "00 00 00.000-30 00 00.00");
}

// ICRF_AU at station C51 writes an S line and a second s line. The first puts q, the ref and the
// station together from column 72, and the second gives 2 at column 33 and signed positions.
// ICRF_KM gives 1 instead, and WGS84 at station 247 gives a V and v pair.
TEST(XmlToMpc80Col, WritesTheSecondLineOfSatelliteAndRovingObservers) {
    const Obs80Conversion satellite = convertXml(ades(block(
        "", optical("<sys>ICRF_AU</sys><ctr>399</ctr><pos1>1.23456789</pos1><pos2>-0.00012345</pos2><pos3>0.5</pos3>"
                    "<ref>E2023</ref>",
                    "C51"))));
    const std::string first =
        line80({{1, "00433"}, {15, "S2014 09 23.12345012 34 56.789-00 30 00.00"}, {72, "qE2023C51"}});
    const std::string second =
        line80({{1, "00433"}, {15, "s2014 09 23.123450"}, {33, "2 +1.23456789 -0.00012345 +0.5"}, {73, "E2023C51"}});
    EXPECT_EQ(satellite.lines, first + "\n" + second + "\n");

    const Obs80Conversion kilometres = convertXml(ades(block(
        "", optical("<sys>ICRF_KM</sys><pos1>6328.2817</pos1><pos2>-2371.9854</pos2><pos3>-1216.2699</pos3>", "C51"))));
    // 81 skips the first line with its newline, and 32 more reaches column 33 of the second line;
    // kilometre values pad between the sign and the digits.
    EXPECT_EQ(kilometres.lines.substr(81 + 32, 37), "1 + 6328.2817 - 2371.9854 - 1216.2699");

    const Obs80Conversion rover = convertXml(ades(block(
        "", optical("<sys>WGS84</sys><ctr>399</ctr><pos1>139.6119</pos1><pos2>+35.7803</pos2><pos3>70</pos3>", "247"))));
    EXPECT_EQ(rover.lines.substr(0, 81),
              line80({{1, "00433"}, {15, "V2014 09 23.12345012 34 56.789-00 30 00.00"}, {72, "q"}, {78, "247"}}) + "\n");
    EXPECT_EQ(rover.lines.substr(81),
              line80({{1, "00433"}, {15, "v2014 09 23.123450"}, {33, "1 139.6119   +35.7803      70"}, {72, "q"},
                      {78, "247"}}) +
                  "\n");

    // A sys outside these three ends the run with this message.
    EXPECT_EQ(convertXml(ades(block("", optical("<sys>GEOCENTRIC</sys><pos1>1</pos1>")))).failure,
              "Illegal sys GEOCENTRIC for MPC 80-Col");
}

// Radar writes an R and an r line. 04:30:00 is day 0.1875; delay, Doppler and frequency are
// written with their decimal points dropped (1508.8536 as 15088536, -1234.567 as a sign and
// 1234567, 430.0 as 4300). The trx and rcv stations with the ref fill columns 69 to 80.
TEST(XmlToMpc80Col, WritesBothLinesOfARadarObservation) {
    const std::string radar = "<radar><permID>433</permID><trx>251</trx><rcv>253</rcv>"
                              "<obsTime>1975-01-22T04:30:00Z</obsTime><delay>1508.8536</delay><rmsDelay>15.0</rmsDelay>"
                              "<doppler>-1234.567</doppler><rmsDoppler>.2000</rmsDoppler><frq>430.0</frq>"
                              "<ref>JPLRS</ref></radar>";
    const Obs80Conversion result = convertXml(ades(block("", radar)));
    EXPECT_EQ(result.failure, "");
    // Implied decimal points after columns 37 (delay), 58 (Doppler), 67 (frequency) and 43
    // (delay uncertainty).
    const std::string first = line80({{1, "00433"}, {15, "R1975 01 22.187500 15088536      -      1234567   4300"},
                                      {69, "251 JPLRS253"}});
    // The second line has S at column 33, rmsDelay 15.0 as 150 and rmsDoppler .2000 as 2000 from
    // column 59.
    const std::string second = line80({{1, "00433"}, {15, "r1975 01 22.187500S        150"}, {59, "2000"},
                                       {69, "251 JPLRS253"}});
    EXPECT_EQ(result.lines, first + "\n" + second + "\n");

    const std::string withCom = "<com>1</com></radar>";
    // radar.size() - 8 cuts off the closing radar tag, so com goes in as the last child; com 1
    // puts C at column 33 of the second line.
    EXPECT_EQ(convertXml(ades(block("", radar.substr(0, radar.size() - 8) + withCom))).lines.substr(81 + 32, 1), "C");
    EXPECT_EQ(convertXml(ades(block("", radar.substr(0, radar.size() - 8) + "<com>2</com></radar>"))).failure,
              "Illegal com 2 for MPC 80-Col");
}

// The OCC observations give raStar and decStar, and the lambda swaps the STN and OFFSETS
// placeholders for a station and offset children.
TEST(XmlToMpc80Col, CombinesStarPositionsAndOffsetsForOccultationStations) {
    const std::string star = "<optical><permID>433</permID><mode>OCC</mode><stn>STN</stn>"
                             "<obsTime>2014-09-23T02:57:46.080Z</obsTime><raStar>188.736621</raStar>"
                             "<decStar>60</decStar>OFFSETS<astCat>UCAC4</astCat></optical>";
    const auto withStation = [&](const std::string& stn, const std::string& offsets) {
        std::string xml = star;
        xml.replace(xml.find("STN"), 3, stn);
        xml.replace(xml.find("OFFSETS"), 7, offsets);
        return convertXml(ades(block("", xml)));
    };
    // Station 275 with no offsets is written straight from the star position.
    EXPECT_EQ(withStation("275", "").lines.substr(32, 24), "12 34 56.789+60 00 00.00");
    // 36 arcseconds on the sky at declination 60 degrees are 72 arcseconds of right ascension.
    EXPECT_EQ(withStation("244", "<deltaRA>36</deltaRA><deltaDec>0</deltaDec>").lines.substr(32, 24),
              "12 35 01.589+60 00 00.00");
    // A deltaDec of -1.5 arcseconds takes +60 00 00.00 down to +59 59 58.50 and leaves RA
    // unchanged.
    EXPECT_EQ(withStation("244", "<deltaRA>0</deltaRA><deltaDec>-1.5</deltaDec>").lines.substr(32, 24),
              "12 34 56.789+59 59 58.50");
    // deltaRA without deltaDec is rejected.
    EXPECT_EQ(withStation("244", "<deltaRA>36</deltaRA>").failure,
              "the optical element has no deltaDec for MPC 80-Col");
    // An observation of these stations that gives ra and dec is written from them.
    EXPECT_EQ(convertXml(ades(block("", optical("", "275")))).lines.substr(32, 24), "12 34 56.789-00 30 00.00");
}

// The context turns into header lines in this order: COD from mpcCode, CON as name and institution
// joined by a comma, OBS and MEA as trimmed names joined by commas, TEL from the telescope name
// and one COM per comment line. The software element writes nothing.
TEST(XmlToMpc80Col, WritesTheHeaderLinesOfEachBlockBeforeItsObservations) {
    const std::string context =
        "<observatory><mpcCode>568</mpcCode></observatory>"
        "<submitter><name>Jane Doe</name><institution>Some Observatory</institution></submitter>"
        "<observers><name>A. Smith</name><name> B. Jones </name></observers>"
        "<measurers><name>A. Smith</name></measurers>"
        "<telescope><name>0.5-m reflector</name><design>Reflector</design></telescope>"
        "<software><astrometry>x</astrometry></software>"
        "<comment><line>first</line><line>second</line></comment>";
    // The second block has no data but still writes its COD line.
    const std::string xml = ades(block(context, optical("")) + block("<observatory><mpcCode>691</mpcCode></observatory>", ""));
    EXPECT_EQ(convertXml(xml).lines, "COD 568\nCON Jane Doe, Some Observatory\nOBS A. Smith, B. Jones\nMEA A. Smith\n"
                                     "TEL 0.5-m reflector\nCOM first\nCOM second\n" +
                                         plainLine + "\nCOD 691\n");
    XmlToMpc80ColSettings noHeader;
    noHeader.noHeader = true;
    // noHeader drops every header line of both blocks and keeps the observations.
    EXPECT_EQ(convertXml(xml, noHeader).lines, plainLine + "\n");
}

// Data elements straight under the root are written as they come. The comment between the two
// opticals does not split their run, the radar that follows begins a new one, and the block after
// them writes its header last.
TEST(XmlToMpc80Col, WritesObservationsDirectlyUnderTheRootInRunsOfOneName) {
    const std::string radar = "<radar><permID>433</permID><trx>251</trx><rcv>253</rcv>"
                              "<obsTime>1975-01-22T04:30:00Z</obsTime><delay>1</delay><frq>1</frq><ref>JPLRS</ref>"
                              "</radar>";
    const Obs80Conversion result = convertXml(ades(optical("") + "<!-- a note -->" + optical("") + radar +
                                                   block("<observatory><mpcCode>568</mpcCode></observatory>", "")));
    ASSERT_EQ(result.failure, "");
    // Each 80-column line plus newline is 81 characters; the radar's R is at column 15 of the
    // third line, and its two lines end before offset 4 * 81.
    EXPECT_EQ(result.lines.substr(0, 2 * 81), plainLine + "\n" + plainLine + "\n");
    EXPECT_EQ(result.lines.substr(2 * 81 + 14, 1), "R");
    EXPECT_EQ(result.lines.substr(4 * 81), "COD 568\n");
}

// Both structure and content failures are checked against their exact messages.
TEST(XmlToMpc80Col, RejectsElementsWhereTheyAreNotAllowed) {
    const std::string radar = "<radar><permID>433</permID><trx>251</trx><rcv>253</rcv>"
                              "<obsTime>1975-01-22T04:30:00Z</obsTime><delay>1</delay><frq>1</frq><ref>JPLRS</ref>"
                              "</radar>";
    const struct {
        std::string xml, failure;
    } cases[] = {
        {"<root/>", "Root element must be ades for PSV conversion"},
        {ades("<obsData/>"), "tag obsData not allowed in ades"},
        {ades("<obsBlock><optical/></obsBlock>"), "Cannot have tag optical in obsBlock"},
        {ades(block("", "<obsContext/>")), "Cannot have tag obsContext in obsData"},
        {ades(block("", optical("") + radar)), "Cannot mix tag radar with tag opticalin obsData"},
        {ades(block("", "<optical><permID>433</permID></optical>")), "the optical element has no mode for MPC 80-Col"},
    };
    for (const auto& [xml, failure] : cases) {
        EXPECT_EQ(convertXml(xml).failure, failure) << xml;
    }
}

TEST(XmlToMpc80Col, KeepsTheLinesWrittenBeforeAFailure) {
    // The first block is written; the second fails at its second observation, after its first.
    const std::string bad = optical("<sys>GEOCENTRIC</sys><pos1>1</pos1>");
    const Obs80Conversion result = convertXml(
        ades(block("<observatory><mpcCode>568</mpcCode></observatory>", optical("")) +
             block("<observatory><mpcCode>691</mpcCode></observatory>", optical("") + bad + optical(""))));
    EXPECT_EQ(result.failure, "Illegal sys GEOCENTRIC for MPC 80-Col");
    // Both optical lines written before the failing one are kept; the one after it is not written.
    EXPECT_EQ(result.lines, "COD 568\n" + plainLine + "\nCOD 691\n" + plainLine + "\n");
    // A structural failure in the same group comes first, before any of its lines.
    const Obs80Conversion mixed =
        convertXml(ades(block("<observatory><mpcCode>568</mpcCode></observatory>", bad + optical("") + "<radar/>")));
    // The mixed radar is found before the GEOCENTRIC optical is converted, so only the COD line of
    // that block appears.
    EXPECT_EQ(mixed.failure, "Cannot mix tag radar with tag opticalin obsData");
    EXPECT_EQ(mixed.lines, "COD 568\n");
}

// The trailing element after the root makes the document not well formed, and nothing at all is
// written; the message carries the file name and a line position.
TEST(XmlToMpc80Col, WritesNothingForADocumentThatIsNotWellFormed) {
    const Obs80Conversion result = convertXml(ades(block("<observatory><mpcCode>568</mpcCode></observatory>",
                                                         optical(""))) + "<trailing>");
    EXPECT_EQ(result.lines, "");
    EXPECT_NE(result.failure.find("in.xml:1:"), std::string::npos) << result.failure;
    // A missing file throws XmlError; std::cout serves as both streams because nothing is written.
    EXPECT_THROW(xmltompc80col("/nonexistent/in.xml", std::cout, std::cout), XmlError);
}

// The permID text around a comment reads as 433 once trimmed, CDATA and a declared entity count as
// text, and the empty mag adds nothing, so the line equals plainLine.
TEST(XmlToMpc80Col, ReadsTextsAcrossEntitiesCdataAndComments) {
    const std::string xml = "<!DOCTYPE ades [<!ENTITY station \"568\">]>" +
                            ades(block("", "<optical><permID> 4<!-- c -->33 </permID><mode><![CDATA[CCD]]></mode>"
                                           "<stn>&station;</stn><obsTime>2014-09-23T02:57:46.080Z</obsTime>"
                                           "<ra>188.736621</ra><dec>-0.5</dec><astCat>UCAC4</astCat><mag/></optical>"));
    const Obs80Conversion result = convertXml(xml);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.lines, plainLine + "\n");
}

// The progress callback gets bytes read and the file size; the last call has both equal to the
// whole document.
TEST(XmlToMpc80Col, ReportsHowMuchOfTheFileWasRead) {
    const vantiro::test_support::ScratchDir dir;
    const std::string xml = ades(block("", optical("")));
    vantiro::test_support::write_bytes(dir / "in.xml", xml);
    std::ostringstream lines;
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> calls;
    // The same stream takes both lines and report here, since only the callback is checked.
    xmltompc80col(dir / "in.xml", lines, lines, {},
                  [&calls](std::uintmax_t read, std::uintmax_t total) { calls.emplace_back(read, total); });
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), std::make_pair(std::uintmax_t{xml.size()}, std::uintmax_t{xml.size()}));
}

// Both obsData sections of one block are written under a single COD line.
TEST(XmlToMpc80Col, WritesEveryObsDataOfABlock) {
    const std::string twice = "<obsBlock><obsContext><observatory><mpcCode>568</mpcCode></observatory></obsContext>"
                              "<obsData>" + optical("") + "</obsData><obsData>" + optical("<mag>9.87</mag>") +
                              "</obsData></obsBlock>";
    const Obs80Conversion result = convertXml(ades(twice));
    EXPECT_EQ(result.failure, "");
    std::string second = plainLine;
    // Index 65 is column 66, the five-column magnitude field.
    second.replace(65, 5, " 9.87");
    EXPECT_EQ(result.lines, "COD 568\n" + plainLine + "\n" + second + "\n");
}

// Each round runs with a 1 MiB limit and then with 16 bytes, which the 70000-character line and
// the other writes exceed. Both must give the same output.
TEST(DeferredOutput, KeepsTheOrderOfEachChannelInMemoryAndInItsTemporaryFile) {
    for (const std::size_t memoryLimit : {std::size_t{1} << 20, std::size_t{16}}) {
        DeferredOutput group(memoryLimit);
        DeferredOutput log(memoryLimit);
        log.sink() << "COD 568\n";
        group.sink() << "line 1\n";
        group.report() << "note\n";
        group.warnings() << "warning\n";
        group.write(DeferredOutput::Channel::Sink, std::string(70000, 'x') + "\n");
        // moveTo appends the group's three channels after what log already holds and empties the
        // group, so later writes to log come after the moved text.
        group.moveTo(log);
        EXPECT_TRUE(group.empty());
        log.sink() << "COD 691\n";
        std::ostringstream sink;
        std::ostringstream report;
        std::ostringstream warnings;
        // replay copies each channel to its own stream in write order and leaves log empty.
        log.replay(sink, report, warnings);
        EXPECT_EQ(sink.str(), "COD 568\nline 1\n" + std::string(70000, 'x') + "\nCOD 691\n") << memoryLimit;
        EXPECT_EQ(report.str(), "note\n");
        EXPECT_EQ(warnings.str(), "warning\n");
        EXPECT_TRUE(log.empty());
    }
}

// hasKeyOrVal gives a child's text or the fallback; unusedChild, though set, still gives the
// fallback.
TEST(HasKeyOrVal, GivesTheChildTextOrTheFallback) {
    DataElement element;
    element.clear("optical");
    element.set("band", "Vj");
    element.set("unusedChild", "x");
    EXPECT_EQ(hasKeyOrVal(element, "band", " "), "Vj");
    EXPECT_EQ(hasKeyOrVal(element, "mag", "none"), "none");
    EXPECT_EQ(hasKeyOrVal(element, "unusedChild", "none"), "none");
}

// A name that is not a key of the dict gives an empty set.
TEST(SetFromElementDictList, ListsTheAllowedChildren) {
    const ElementDict dict{{"ades", {"obsBlock", "optical", "radar"}}};
    EXPECT_EQ(setFromElementDictList("ades", dict), (ElementNameSet{"obsBlock", "optical", "radar"}));
    EXPECT_TRUE(setFromElementDictList("obsData", dict).empty());
}

}  // namespace
}  // namespace ades
