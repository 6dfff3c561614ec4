// The OBS80 to ADES XML converter: blocks and their context, the observation elements, radar
// splitting, pairing checks and their messages, submission mode and the output file.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/mpc80col_lines.hpp"
#include "reference/OutputError.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml.hpp"
#include "reference/library_serialisation.hpp"
#include "reference/mpc80coltoxml_conversion.hpp"
#include "reference/xmlutility/xmlutility.hpp"

namespace ades {
namespace {

using test::childTags;
using test::childText;
using test::convertObs80;
using test::line80;
using test::withColumns;
using vantiro::test_support::read_bytes;
using vantiro::test_support::ScratchDir;
using vantiro::test_support::write_bytes;

// Joins the texts into one input with each text followed by "\n", so the last line has a line end
// too; an empty list gives an empty input.
std::string lines(const std::vector<std::string>& texts) {
    std::string text;
    for (const std::string& line : texts) {
        text += line + "\n";
    }
    return text;
}

Element rootOf(const test::Mpc80Conversion& conversion) {
    EXPECT_TRUE(conversion.xml.has_value()) << conversion.report;
    return parseXMLText(conversion.xml.value_or("<none/>")).root();
}

// The observation elements of the document, wherever they stand.
std::vector<Element> observations(const Element& root) {
    // Collects optical and radar elements standing directly under the root, where observations
    // before the first header go. It also collects every child of each obsData one level down,
    // where block observations go. Nothing deeper is searched.
    std::vector<Element> found;
    for (const Element& child : root.children()) {
        if (child.tag() == "optical" || child.tag() == "radar") {
            found.push_back(child);
        }
        for (const Element& grandchild : child.children()) {
            if (grandchild.tag() == "obsData") {
                for (const Element& element : grandchild.children()) {
                    found.push_back(element);
                }
            }
        }
    }
    return found;
}

// The typical optical line with its station columns 78-80 set to 568 instead of H45.
const std::string optical568 = withColumns(test::opticalLine, 78, "568");

TEST(Mpc80ColToXml, WritesOneBlockWithItsContextAndObservations) {
    const test::Mpc80Conversion result =
        convertObs80(lines({"COD 568", "OBS A. Smith, B. Jones", test::opticalLine}));
    EXPECT_EQ(result.report, "");
    EXPECT_EQ(result.xml.value_or(""),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ades version=\"2022\">\n"
              "  <obsBlock>\n"
              "    <obsContext>\n"
              "      <observatory>\n"
              "        <mpcCode>568</mpcCode>\n"
              "      </observatory>\n"
              "      <observers>\n"
              "        <name>A. Smith</name>\n"
              "        <name> B. Jones</name>\n"
              "      </observers>\n"
              "    </obsContext>\n"
              "    <obsData>\n"
              "      <optical>\n"
              "        <provID>2015 TB5</provID>\n"
              "        <mode>CCD</mode>\n"
              "        <stn>H45</stn>\n"
              "        <obsTime>2015-10-19T08:44:48.480Z</obsTime>\n"
              "        <ra>64.19025</ra>\n"
              "        <dec>-2.10831</dec>\n"
              "        <astCat>UCAC4</astCat>\n"
              "        <mag>18.7</mag>\n"
              "        <band>R</band>\n"
              "        <ref>EU023</ref>\n"
              "        <subFmt>M92</subFmt>\n"
              "        <precTime>10</precTime>\n"
              "        <precRA>0.01</precRA>\n"
              "        <precDec>0.1</precDec>\n"
              "      </optical>\n"
              "    </obsData>\n"
              "  </obsBlock>\n"
              "</ades>\n");
}

// The context children come out in a fixed order, whatever the order of the header lines. The
// first COD line wins over 691, and both COM lines are kept as comment lines. ACK adds nothing to
// the context. A TEL line fills design, aperture and detector with Unknown, 9999 and Unknown.
TEST(Mpc80ColToXml, BuildsTheContextFromTheFirstHeaderLineOfEachKeyword) {
    const Element root = rootOf(convertObs80(lines({"COM first", "COD 568", "CON Jane Doe, Some Observatory, Town",
                                                    "COD 691", "TEL 0.5-m reflector", "MEA ,x", "ACK batch 7",
                                                    "COM second", test::opticalLine})));
    // The first child of the first obsBlock is its obsContext.
    const Element context = root.children()[0].children()[0];
    EXPECT_EQ(childTags(context), "observatory submitter telescope measurers comment");
    const std::vector<Element> items = context.children();
    EXPECT_EQ(childText(items[0], "mpcCode"), "568");
    EXPECT_EQ(childText(items[1], "name"), "Jane Doe");
    // CON is split at its first comma only, so the institution keeps the later comma and its
    // leading blank.
    EXPECT_EQ(childText(items[1], "institution"), " Some Observatory, Town");
    EXPECT_EQ(childTags(items[2]), "name design aperture detector");
    EXPECT_EQ(childText(items[2], "name"), "0.5-m reflector");
    EXPECT_EQ(childText(items[2], "design"), "Unknown");
    EXPECT_EQ(childText(items[2], "aperture"), "9999");
    EXPECT_EQ(childText(items[2], "detector"), "Unknown");
    EXPECT_EQ(childTags(items[3]), "name name");  // an empty piece gives an empty name
    EXPECT_EQ(childText(items[3], "name"), "");
    EXPECT_EQ(childTags(items[4]), "line line");
    EXPECT_EQ(items[4].children()[1].text().value_or(""), "second");
    // A CON line without a comma has no institution.
    const Element submitter = rootOf(convertObs80(lines({"CON Jane Doe", test::opticalLine})))
                                  .children()[0].children()[0].children()[0];
    EXPECT_EQ(childTags(submitter), "name");
}

// A header line read after observations closes the block and opens a new one. The new context
// holds only the header lines of its own run, here observatory 691 and the comment.
TEST(Mpc80ColToXml, EveryHeaderRunAfterObservationsStartsANewBlock) {
    const Element root = rootOf(convertObs80(lines({"COD 568", test::opticalLine, test::opticalLine, "COD 691",
                                                    "COM later", test::opticalLine})));
    EXPECT_EQ(childTags(root), "obsBlock obsBlock");
    EXPECT_EQ(childTags(root.children()[0]), "obsContext obsData");
    EXPECT_EQ(childTags(root.children()[0].children()[1]), "optical optical");
    EXPECT_EQ(childTags(root.children()[1].children()[0]), "observatory comment");
    EXPECT_EQ(childTags(root.children()[1].children()[1]), "optical");
}

// Each variant changes the columns of one field of a typical line: code A in column 15, blank
// magnitude and band columns 66-71, a blank band column 71 beside a magnitude, 1 in column 14,
// code x in column 15, and catalogue character # in column 72.
TEST(Mpc80ColToXml, TurnsTheColumnCodesIntoAdesValues) {
    const std::string photographic = withColumns(optical568, 15, "A");
    const std::string noMagnitude = withColumns(test::opticalLine, 66, "      ");
    const std::string noBand = withColumns(test::opticalLine, 71, " ");
    const std::string programCode = withColumns(optical568, 14, "1");
    const std::string replaced = withColumns(test::opticalLine, 15, "x");
    const std::string unknownCatalogue = withColumns(test::opticalLine, 72, "#");
    const std::vector<Element> found = observations(rootOf(convertObs80(
        lines({"COD 568", photographic, noMagnitude, noBand, programCode, replaced, unknownCatalogue}))));
    ASSERT_EQ(found.size(), 6u);
    // Code A gives photographic mode and the B1950.0 frame.
    EXPECT_EQ(childText(found[0], "mode"), "PHo");
    EXPECT_EQ(childText(found[0], "subFrm"), "B1950.0");
    // With no magnitude, neither mag nor band is written. A magnitude without a band gives band
    // UNK.
    EXPECT_EQ(childText(found[1], "mag"), "<absent>");
    EXPECT_EQ(childText(found[1], "band"), "<absent>");
    EXPECT_EQ(childText(found[2], "band"), "UNK");
    // The 1 in column 14 on this line becomes the two-digit program code 01, not a note.
    EXPECT_EQ(childText(found[3], "prog"), "01");
    EXPECT_EQ(childText(found[3], "notes"), "<absent>");
    // Code x is written as mode CCD with deprecated X.
    EXPECT_EQ(childText(found[4], "mode"), "CCD");
    EXPECT_EQ(childText(found[4], "deprecated"), "X");
    // A catalogue character that has no mapping gives astCat UNK.
    EXPECT_EQ(childText(found[5], "astCat"), "UNK");
}

// With submission set, both the A and the X line give exactly these ten elements. subFrm, subFmt
// and the three precisions written outside submission mode are absent.
TEST(Mpc80ColToXml, SubmissionModeLeavesOutWhatTheSubmissionSchemaRejects) {
    Mpc80ColToXmlOptions submission;
    submission.submission = true;
    const std::vector<Element> found = observations(rootOf(
        convertObs80(lines({"COD 568", withColumns(optical568, 15, "A"), withColumns(optical568, 15, "X")}), submission)));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(childTags(found[0]), "provID mode stn obsTime ra dec astCat mag band ref");
    EXPECT_EQ(childTags(found[1]), "provID mode stn obsTime ra dec astCat mag band ref");
}

// A radar pair with both a delay on its R line and a Doppler value on its r line is split into two
// radar elements, each carrying one measurement.
TEST(Mpc80ColToXml, SplitsRadarPairsWithBothDelayAndDoppler) {
    const std::string input = lines({"COD 251", test::radarFirstLine, test::radarSecondLine});
    const test::Mpc80Conversion split = convertObs80(input);
    const std::vector<Element> radar = observations(rootOf(split));
    ASSERT_EQ(radar.size(), 2u);
    EXPECT_EQ(childTags(radar[0]), "permID trx rcv obsTime delay rmsDelay com frq ref subFmt");
    // The delay digits 15088536000 are read as 1508.8536000 and the Doppler digits -1234567 as
    // -1234.567. The second line's uncertainties 15000 and 2000 become 15.000 and .2000.
    EXPECT_EQ(childText(radar[0], "delay"), "1508.8536000");
    EXPECT_EQ(childText(radar[0], "rmsDelay"), "15.000");
    EXPECT_EQ(childText(radar[0], "com"), "1");
    EXPECT_EQ(childText(radar[0], "ref"), "JPLRS");
    EXPECT_EQ(childTags(radar[1]), "permID trx rcv obsTime doppler rmsDoppler com frq ref subFmt");
    EXPECT_EQ(childText(radar[1], "doppler"), "-1234.567");
    EXPECT_EQ(childText(radar[1], "rmsDoppler"), ".2000");
    EXPECT_EQ(childText(radar[1], "com"), "1");  // the r line keeps its flag
    // The report counts the split pairs and the lines read, the COD line included, then lists the
    // split pair by its line numbers, 2 / 3.
    EXPECT_EQ(split.report, "1 radar lines split out of 3 lines\nsplit lines:\n2 / 3\n");

    // With nosplit the pair stays one element that carries both values, and nothing is reported.
    Mpc80ColToXmlOptions nosplit;
    nosplit.nosplit = true;
    const test::Mpc80Conversion whole = convertObs80(input, nosplit);
    const std::vector<Element> one = observations(rootOf(whole));
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(childText(one[0], "delay"), "1508.8536000");
    EXPECT_EQ(childText(one[0], "doppler"), "-1234.567");
    EXPECT_EQ(whole.report, "");
}

// Each first line merges with its second line into one optical element. The satellite pair gives
// ICRF_KM positions about centre 399, keeping their signs, and its note K comes from column 14 of
// the first line. The roving pair gives WGS84 longitude, latitude and the altitude 70.
TEST(Mpc80ColToXml, JoinsSatelliteAndRovingSecondLines) {
    const std::vector<Element> found = observations(rootOf(convertObs80(
        lines({"COD C51", test::satelliteFirstLine, test::satelliteSecondLine, test::roverFirstLine, test::roverSecondLine}))));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(childText(found[0], "mode"), "CCD");
    EXPECT_EQ(childText(found[0], "sys"), "ICRF_KM");
    EXPECT_EQ(childText(found[0], "ctr"), "399");
    EXPECT_EQ(childText(found[0], "pos1"), "+6328.2817");
    EXPECT_EQ(childText(found[0], "pos3"), "-1216.2699");
    EXPECT_EQ(childText(found[0], "notes"), "K");
    EXPECT_EQ(childText(found[1], "sys"), "WGS84");
    EXPECT_EQ(childText(found[1], "pos1"), "139.6119");
    EXPECT_EQ(childText(found[1], "pos2"), "+35.7803");
    EXPECT_EQ(childText(found[1], "pos3"), "70");
}

// Line numbers in the report count the COD line. The satellite first line (2) is followed by an
// optical line (3), and the radar second line (4) has nothing before it. Every line named in a
// mismatch is left out, so only the final optical line is converted.
TEST(Mpc80ColToXml, ReportsBrokenPairsAndLeavesBothLinesOut) {
    const test::Mpc80Conversion result = convertObs80(lines({"COD C51", test::satelliteFirstLine, test::opticalLine,
                                                             test::radarSecondLine, test::opticalLine}));
    EXPECT_EQ(result.report,
              "\nS/s mismatch at 3 new was C:\n"
              "oldDataLLine " + test::satelliteFirstLine + "\n"
              "dataLine     " + test::opticalLine + "\n"
              "\nr/R mismatch at 4 old was None:\n"
              "oldDataLLine None\n"
              "dataLine     " + test::radarSecondLine + "\n");
    EXPECT_EQ(observations(rootOf(result)).size(), 1u);

    // A first line followed by a second line of another kind gives both messages.
    const test::Mpc80Conversion both = convertObs80(
        lines({test::radarFirstLine, test::satelliteSecondLine, test::opticalLine}), Mpc80ColToXmlOptions{true});
    EXPECT_NE(both.report.find("R/r mismatch at 2 new was s:"), std::string::npos) << both.report;
    EXPECT_NE(both.report.find("s/S mismatch at 2 old was R:"), std::string::npos) << both.report;
}

TEST(Mpc80ColToXml, WarnsWhenASecondLineDoesNotContinueItsFirst) {
    // A second line whose date in columns 16-31 differs from its first line's raises a warning.
    // The warning quotes both lines, in the exact text checked below.
    const std::string otherDay = withColumns(test::satelliteSecondLine, 16, "2020 07 05.50000");
    const test::Mpc80Conversion result = convertObs80(lines({test::satelliteFirstLine, otherDay}));
    EXPECT_EQ(result.report.rfind("Contintuation line mismatch at 2\noldLine {", 0), 0u) << result.report;
    EXPECT_NE(result.report.find("\nline {"), std::string::npos);
    EXPECT_EQ(observations(rootOf(result)).size(), 1u);  // merged all the same
}

TEST(Mpc80ColToXml, ReportsUndecodableLinesAndGoesOn) {
    const std::string badNote = withColumns(withColumns(test::opticalLine, 14, "!"), 78, "691");
    const test::Mpc80Conversion result =
        convertObs80("COD 691\n" + badNote + "\n\n   \n" + test::opticalLine + "\nshort line");
    EXPECT_EQ(result.report, "Error in line  2\nInvalid MPC80COL line (invalid note ! in line 2) in line \n" + badNote +
                                 "\nError in line  6\nInvalid MPC80COL line (10 columns -- only header may be shorter "
                                 "than 80) ) in line \nshort line\n");
    EXPECT_EQ(observations(rootOf(result)).size(), 1u);
}

TEST(Mpc80ColToXml, KeepsTheStructureSoundAroundObservationsWithoutABlock) {
    // Observations before the first header line stand under the root; a later header line
    // opens its block under the root too.
    const std::string roverWithoutAltitude = withColumns(test::roverSecondLine, 57, "     ");
    const test::Mpc80Conversion result =
        convertObs80(lines({test::opticalLine, test::opticalLine, "COD 247", test::roverFirstLine, roverWithoutAltitude,
                            "COD 568", test::opticalLine}));
    EXPECT_EQ(result.report, "skipping line  5 because altitude is missing for rover\n");
    const Element root = rootOf(result);
    EXPECT_EQ(childTags(root), "optical optical obsBlock obsBlock");
    EXPECT_EQ(childTags(root.children()[2]), "obsContext obsData");
    EXPECT_EQ(childTags(root.children()[2].children()[1]), "");  // every observation was skipped
    EXPECT_EQ(childTags(root.children()[3].children()[1]), "optical");
}

// A header run at the end of the file, with no observations after it, gives an obsBlock that holds
// only an obsContext. That context has no children even though COD and COM lines were read.
TEST(Mpc80ColToXml, LeavesAnObsContextEmptyWhenItsHeaderRunEndsTheFile) {
    const Element root =
        rootOf(convertObs80(lines({"COD 568", test::opticalLine, "COD 691", "COM nothing observed"})));
    EXPECT_EQ(childTags(root), "obsBlock obsBlock");
    EXPECT_EQ(childTags(root.children()[1]), "obsContext");
    EXPECT_EQ(childTags(root.children()[1].children()[0]), "");
}

// A document without observations would pass for a result: an input whose lines all were left
// out, or that has header lines only, fails and writes nothing. An empty input is no such input.
TEST(Mpc80ColToXml, AnInputWithLinesButNoObservationFailsAndWritesNothing) {
    const ScratchDir dir;
    // Header lines alone, and a header followed by an undecodable line, both throw NoObservations
    // before any output file exists.
    for (const std::string& input : {std::string("COD 568\nCOM nothing observed\n"), lines({"COD 568", "bad line"})}) {
        write_bytes(dir / "in.obs80", input);
        std::ostringstream report;
        EXPECT_THROW(mpc80coltoxml(dir / "in.obs80", dir / "out.xml", report), NoObservations) << input;
        EXPECT_FALSE(std::filesystem::exists(dir / "out.xml")) << input;
    }
    // An empty input is converted to a root element with no children.
    write_bytes(dir / "in.obs80", "");
    std::ostringstream report;
    mpc80coltoxml(dir / "in.obs80", dir / "out.xml", report);
    EXPECT_EQ(read_bytes(dir / "out.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ades version=\"2022\"/>\n");
}

// A CRLF file without a final line end, and a file with bare CR line ends, each give the one
// observation.
TEST(Mpc80ColToXml, DecodesALastLineWithoutLineEndAndReadsCrLfFiles) {
    EXPECT_EQ(observations(rootOf(convertObs80("COD 568\r\n" + test::opticalLine))).size(), 1u);
    EXPECT_EQ(observations(rootOf(convertObs80("COD 568\r" + test::opticalLine + "\r"))).size(), 1u);
}

TEST(Mpc80ColToXml, ReportsHeaderTextThatXmlCannotCarryForItsLineOnly) {
    const test::Mpc80Conversion result = convertObs80(lines({"COD 568", "COM bell \x07 here", test::opticalLine}));
    EXPECT_EQ(result.report.rfind("Error in line  2\nthe header value holds a character that XML cannot carry", 0), 0u)
        << result.report;
    EXPECT_EQ(observations(rootOf(result)).size(), 1u);
}

// A radar first line followed by an optical line makes the conversion throw, and the output file
// that already exists keeps its old contents.
TEST(Mpc80ColToXml, WritesTheOutputOnlyWhenThePassSucceeds) {
    const ScratchDir dir;
    write_bytes(dir / "in.obs80", lines({"COD 251", test::radarFirstLine, test::opticalLine}));
    write_bytes(dir / "out.xml", "old");
    std::ostringstream report;
    try {
        mpc80coltoxml(dir / "in.obs80", dir / "out.xml", report);
        FAIL() << "the broken radar pair was accepted";
    } catch (const AdesError& error) {
        // The exception carries the same text that was written to the report.
        EXPECT_EQ(std::string(error.what()), "Error: flag must be r not C in line 3");
    }
    // The pass reported the failure, then the second pass repeated the line reports and failed.
    EXPECT_EQ(report.str(), "Error: flag must be r not C in line 3\n");
    // The old output survives. The directory holds only in.obs80 and out.xml, so no temporary file
    // is left behind.
    EXPECT_EQ(read_bytes(dir / "out.xml"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);  // no leftovers

    // An output that cannot be written is reported after the line reports, which come twice, and
    // then fails the conversion.
    write_bytes(dir / "in.obs80", lines({"COD 568", "bad line", test::opticalLine}));
    std::ostringstream unwritable;
    EXPECT_THROW(mpc80coltoxml(dir / "in.obs80", dir / "missing" / "out.xml", unwritable), OutputError);
    // The report is checked at both ends: it must begin and end with the line report, with the
    // write failure between them.
    const std::string lineReport = "Error in line  2\nInvalid MPC80COL line (8 columns -- only header may be shorter "
                                   "than 80) ) in line \nbad line\n";
    EXPECT_EQ(unwritable.str().substr(0, lineReport.size()), lineReport);
    EXPECT_NE(unwritable.str().find("Cannot write '" + (dir / "missing" / "out.xml").string() + "'"), std::string::npos)
        << unwritable.str();
    EXPECT_EQ(unwritable.str().substr(unwritable.str().size() - lineReport.size()), lineReport);
    // The missing directory is not created.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Passing no output path decodes and reports exactly as a conversion to a file does, and writes
// nothing. The two directory entries are the input and the out.xml of the first call.
TEST(Mpc80ColToXml, WithoutAnOutputFileOnlyDecodesAndReports) {
    const ScratchDir dir;
    write_bytes(dir / "in.obs80", lines({"COD 568", "bad line", test::opticalLine}));
    std::ostringstream first;
    mpc80coltoxml(dir / "in.obs80", dir / "out.xml", first);
    std::ostringstream second;
    mpc80coltoxml(dir / "in.obs80", std::nullopt, second);
    EXPECT_EQ(second.str(), first.str());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// In cp1252 the input byte 0xF6 is ö and 0x80 is the euro sign. In latin-1 output ö stays one
// byte, and the euro sign, which latin-1 lacks, is written as the character reference &#8364;.
TEST(Mpc80ColToXml, ReadsAndWritesTheNamedEncodings) {
    Mpc80ColToXmlOptions latin;
    latin.input_encoding = "cp1252";
    latin.output_encoding = "latin-1";
    const test::Mpc80Conversion result = convertObs80("OBS J\xf6rg \x80\n" + test::opticalLine + "\n", latin);
    ASSERT_TRUE(result.xml.has_value()) << result.report;
    EXPECT_EQ(result.xml->rfind("<?xml version=\"1.0\" encoding=\"latin-1\"?>\n", 0), 0u);
    EXPECT_NE(result.xml->find("<name>J\xf6rg &#8364;</name>"), std::string::npos) << *result.xml;

    // An input encoding name that is not known makes the conversion throw AdesError.
    Mpc80ColToXmlOptions unknown;
    unknown.input_encoding = "klingon";
    std::ostringstream report;
    const ScratchDir dir;
    write_bytes(dir / "in.obs80", test::opticalLine);
    EXPECT_THROW(mpc80coltoxml(dir / "in.obs80", dir / "out.xml", report, unknown), AdesError);
}

// Replays one table of operations on ElementStack and on StreamingXmlWriter. For each encoding,
// the streamed file must equal both toXMLString and the library serialisation of the built tree.
TEST(StreamingXmlWriter, WritesWhatTheElementStackAndToXmlStringWrite) {
    // The same operations on the element stack and on the streaming writer give the same text.
    const struct Operation {
        char kind;  // '+' addPush, 'a' add, '-' pop, '~' addPopPush
        std::string tag;
        // The table has both an empty text and an absent text for name, since the two are written
        // differently.
        std::optional<std::string> text;
    } operations[] = {
        {'+', "obsBlock", {}},        {'+', "obsContext", {}},     {'+', "observers", {}},
        {'a', "name", "A & B <x> \"q\" 'a'\r\x09\xc3\xa9\xe2\x82\xac"},
        {'a', "name", ""},            {'a', "name", {}},           {'-', "", {}},
        {'+', "comment", {}},         {'-', "", {}},               {'~', "obsData", {}},
        {'+', "optical", {}},         {'a', "mag", " 1.0 "},       {'~', "optical", {}},
        {'~', "optical", {}},         {'a', "stn", "568"},
    };
    // ("latin-1" itself is left out: the library's own name for it, ISO-8859-1, gives the same
    // bytes, while toXMLString hands "latin-1" to iconv, which garbles unencodable characters.)
    for (const std::string encoding : {"UTF-8", "utf-8", "ISO-8859-1", "ASCII"}) {
        // The stack starts with the ades root already open, while the writer opens it with its
        // first addPush, so both work under the same root.
        ElementStack stack("ades", std::nullopt, {{"version", "2022"}});
        const ScratchDir dir;
        StreamingXmlWriter writer(dir / "out.xml", encoding);
        writer.addPush("ades", {{"version", "2022"}});
        for (const Operation& operation : operations) {
            switch (operation.kind) {
                case '+':
                    stack.addPush(operation.tag);
                    writer.addPush(operation.tag);
                    break;
                case 'a':
                    stack.add(operation.tag, operation.text);
                    writer.add(operation.tag, operation.text);
                    break;
                case '-':
                    stack.pop();
                    writer.pop();
                    break;
                default:
                    stack.addPopPush(operation.tag);
                    writer.addPopPush(operation.tag);
            }
        }
        // The file is read only after commit.
        writer.commit();
        const ElementTree built = stack.takeTreeAndClear();
        EXPECT_EQ(read_bytes(dir / "out.xml"), toXMLString(built, encoding)) << encoding;
        EXPECT_EQ(read_bytes(dir / "out.xml"), ades::testing::librarySerialisation(built, encoding)) << encoding;
    }
}

// add with nothing open throws, and so does popping the root. A root without children is written
// self-closed.
TEST(StreamingXmlWriter, NeverPopsTheRootAndKeepsItsFirstOutputFailure) {
    const ScratchDir dir;
    StreamingXmlWriter writer(dir / "out.xml", "utf-8");
    EXPECT_THROW(writer.add("x"), AdesError);  // nothing open yet
    writer.addPush("ades");
    EXPECT_THROW(writer.pop(), AdesError);
    writer.commit();
    EXPECT_EQ(read_bytes(dir / "out.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ades/>\n");

    // Writing into a missing directory does not fail on add; the failure shows up at commit.
    StreamingXmlWriter nowhere(dir / "missing" / "out.xml", "utf-8");
    nowhere.addPush("ades");
    nowhere.add("x", "y");  // goes nowhere
    EXPECT_THROW(nowhere.commit(), std::exception);
    // An unknown output encoding fails at commit with XmlError and leaves no file behind.
    StreamingXmlWriter unknown(dir / "out2.xml", "no-such-encoding");
    unknown.addPush("ades");
    EXPECT_THROW(unknown.commit(), XmlError);
    EXPECT_FALSE(std::filesystem::exists(dir / "out2.xml"));
}

// printit prints the line number and the code with its class, then the fields sorted by name
// rather than in record order: code, precRA, stn. The double 0.01 prints as 0.01.
TEST(Printit, ShowsTheCodeClassAndTheRecord) {
    const LineRecord record{{"code", std::string("C")}, {"stn", std::string("568")}, {"precRA", 0.01}};
    std::ostringstream out;
    printit(record, 4, out);
    EXPECT_EQ(out.str(),
              "line  4 code is C , type is  Optical\nFound code C at line 4 :\n   code C\n   precRA 0.01\n   stn 568\n");
}

}  // namespace
}  // namespace ades
