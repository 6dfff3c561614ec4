// ADES PSV to ADES XML: line classes, the state machine with its messages, the layout of the
// XML written, and the file driver with its encodings, line ends and failure handling.

#include "reference/psvtoxml/psvtoxml.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "reference/library_serialisation.hpp"
#include "reference/xml_fixtures.hpp"
#include "reference/xmlutility/xmlutility.hpp"
#include "text/file_lines.hpp"

namespace ades {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ScratchDirectory;
using testing::readFile;

using Lines = std::vector<std::string>;

// Feeds each line to a PsvToXmlRun that writes UTF-8 into a string stream, then calls finish. The
// run has its own scope, so it is destroyed before the text is read.
std::string convert(const Lines& lines) {
    std::ostringstream xml;
    {
        PsvToXmlRun run(xml, "UTF-8");
        for (const std::string& line : lines) {
            run.parsePSV(line);
        }
        run.finish();
    }
    return xml.str();
}

// The message of the structural error that feeding `lines` gives; empty when there is none.
std::string structuralError(const Lines& lines) {
    // ExitStatus is caught ahead of AdesError and rethrown, so it is never turned into a message
    // here. Other exceptions pass through untouched.
    try {
        convert(lines);
    } catch (const ExitStatus&) {
        throw;
    } catch (const AdesError& error) {
        return error.what();
    }
    return {};
}

// Element tree as compact text: <tag attr=value>text children</>.
std::string shape(const Element& element) {
    // White space in element text is regularised, so the indentation between elements does not
    // show in the expected strings.
    std::string text = "<" + element.tag();
    for (const auto& [name, value] : element.attributes()) {
        text += " " + name + "=" + value;
    }
    text += ">" + regularizeWhiteSpace(element.text());
    for (const Element& child : element.children()) {
        text += shape(child);
    }
    return text + "</>";
}

std::string shapeOf(const Lines& lines) {
    return shape(parseXMLText(convert(lines)).root());
}

// The three lines of a minimal context: the version line, an observatory header and its mpcCode.
const Lines kContext = {"# version=2017", "# observatory", "! mpcCode 568"};

Lines withContext(std::initializer_list<std::string> more) {
    Lines lines = kContext;
    lines.insert(lines.end(), more);
    return lines;
}

TEST(PsvLineClasses, ClassifyLinesAndSplitTheirFields) {
    struct Case {
        std::string line;
        LineClass lineClass;
        std::vector<std::string_view> fields;
    };
    // Keyword lines get the element type they fit appended as a last field, optical or radar.
    // Fields are trimmed, a top header keeps the inner spaces of its value, data lines keep empty
    // fields, and a lone '#' has no fields.
    const std::vector<Case> cases = {
        {"# observatory", LineClass::TOP_HEADER_LINE, {"observatory"}},
        {"  #fundingSource  NASA,  ESA ", LineClass::TOP_HEADER_LINE, {"fundingSource", "NASA,  ESA"}},
        {"! name J.  Doe", LineClass::SECOND_HEADER_LINE, {"name", "J.  Doe"}},
        {"#", LineClass::TOP_HEADER_LINE, {}},
        {"permID |mode| stn |obsTime", LineClass::KEYWORD_RECORD_LINE,
         {"permID", "mode", "stn", "obsTime", "optical"}},
        {"trx|rcv|obsTime|com|frq|delay", LineClass::KEYWORD_RECORD_LINE,
         {"trx", "rcv", "obsTime", "com", "frq", "delay", "radar"}},
        {" 433 | CCD |568| ", LineClass::DATA_RECORD_LINE, {"433", "CCD", "568", ""}},
        {"|K93|2015-07-13T21:09:51Z", LineClass::DATA_RECORD_LINE, {"", "K93", "2015-07-13T21:09:51Z"}},
        {"\xC3\x89t\xC3\xA9|x", LineClass::DATA_RECORD_LINE, {"\xC3\x89t\xC3\xA9", "x"}},
    };
    for (const Case& c : cases) {
        const std::optional<ParsedPSVLine> parsed = parsePSVLine(c.line);
        ASSERT_TRUE(parsed) << c.line;
        EXPECT_EQ(parsed->lineClass, c.lineClass) << c.line;
        EXPECT_EQ(parsed->fields, c.fields) << c.line;
    }
    // A line of white space only, including a UTF-8 no-break space, gives no parsed line, and so
    // does an empty line.
    EXPECT_FALSE(parsePSVLine(" \t\f\xC2\xA0"));
    EXPECT_FALSE(parsePSVLine(""));
}

// A keyword line needs the required children of an element type; a name the type cannot hold
// (a `fltr` column, say) is left to the data elements to leave out, unless the name is empty.
TEST(PsvLineClasses, KeywordLinesMustFitAnElementType) {
    const std::optional<ParsedPSVLine> extra = parsePSVLine("mode|stn|obsTime|colour|band|fltr");
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->lineClass, LineClass::KEYWORD_RECORD_LINE);
    EXPECT_EQ(extra->fields.back(), "optical");
    // Missing required children and an empty trailing name are refused with the same message.
    for (const std::string line : {"permID|obsTime", "colour|fltr", "permID|mode|stn|obsTime|"}) {
        try {
            parsePSVLine(line);
            ADD_FAILURE() << line;
        } catch (const AdesError& error) {
            EXPECT_STREQ(error.what(), "No matching header type") << line;
        }
    }
}

TEST(PsvToXml, WritesContextAndDataAsIndentedXml) {
    const std::string xml = convert(withContext({"# submitter", "! name J.  Doe",
                                                 "permID |mode|stn |obsTime                 |ra |remarks",
                                                 "433    |CCD |568 |2017-01-01T00:00:00.000Z|1.5|"}));
    // The XML uses two-space indentation with one element per line. The empty remarks column
    // writes nothing, and the double space in 'J.  Doe' is kept.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<ades version=\"2017\">\n"
              "  <obsBlock>\n"
              "    <obsContext>\n"
              "      <observatory>\n"
              "        <mpcCode>568</mpcCode>\n"
              "      </observatory>\n"
              "      <submitter>\n"
              "        <name>J.  Doe</name>\n"
              "      </submitter>\n"
              "    </obsContext>\n"
              "    <obsData>\n"
              "      <optical>\n"
              "        <permID>433</permID>\n"
              "        <mode>CCD</mode>\n"
              "        <stn>568</stn>\n"
              "        <obsTime>2017-01-01T00:00:00.000Z</obsTime>\n"
              "        <ra>1.5</ra>\n"
              "      </optical>\n"
              "    </obsData>\n"
              "  </obsBlock>\n"
              "</ades>\n");
}

TEST(PsvToXml, AcceptsTheVersionLineForms) {
    // Blanks and tabs anywhere in the line are ignored, even inside 'ver sion' and '20 17'.
    for (const std::string line : {"#version=2017", "# version=2017", " # version = 2017 ", "\t#ver sion=20 17"}) {
        EXPECT_EQ(shapeOf({line}), "<ades version=2017></>") << line;
    }
    // Blank lines before and between lines are skipped and do not disturb the version check.
    EXPECT_EQ(shapeOf({"", "   ", "#version=2022", "", "# observatory", " ", "! mpcCode 568", ""}),
              "<ades version=2022><obsBlock><obsContext><observatory><mpcCode>568</></></></></>");
}

TEST(PsvToXml, RejectsAFirstLineThatIsNoVersionLine) {
    const std::string message = "first line of PSV must specify version, e.g., '#version=2017'";
    // The key must be lower-case 'version' on a '#' line, followed by one '=' and one value.
    for (const std::string line : {"#version 2017", "#VERSION=2017", "#version=2017=1", "! version=2017",
                                   "433|CCD", "permID|mode|stn|obsTime"}) {
        EXPECT_EQ(structuralError({line}), message) << line;
    }
    // A keyword line without required children fails when it is classified, before the version
    // check, so it gets a different message.
    EXPECT_EQ(structuralError({"permID|obsTime"}), "No matching header type");
    // Blank lines alone give PsvInputError instead of a structural message.
    EXPECT_THROW(convert({"", "  "}), PsvInputError);
}

TEST(PsvToXml, ReportsEveryIllegalLineWithItsStatus) {
    struct Case {
        Lines lines;
        std::string status;
    };
    const std::string keyword = "permID|mode|stn|obsTime";
    const std::string data = "433|CCD|568|2017-01-01T00:00:00Z";
    // Each message gives the 1-based line, the current state, the record kind and the open element
    // stack. It then lists the fields in quotes, with apostrophes escaped; nextState is EntryState
    // in every case here.
    const std::vector<Case> cases = {
        {{"#version=2017", "! mpcCode 568"},
         "line 2 state: EntryState nextState: EntryState record: SecondHeaderLine\n"
         " stack: [ades] \nfields: ['mpcCode', '568']"},
        {{"#version=2017", data},
         "line 2 state: EntryState nextState: EntryState record: DataRecordLine\n"
         " stack: [ades] \nfields: ['433', 'CCD', '568', '2017-01-01T00:00:00Z']"},
        {withContext({data}),
         "line 4 state: ObsContextState nextState: EntryState record: DataRecordLine\n"
         " stack: [ades, obsBlock, obsContext, observatory] \nfields: ['433', 'CCD', '568', "
         "'2017-01-01T00:00:00Z']"},
        {withContext({keyword, "# submitter"}),
         "line 5 state: FirstObsDataState nextState: EntryState record: TopHeaderLine\n"
         " stack: [ades, obsBlock, obsContext, observatory] \nfields: ['submitter']"},
        {withContext({keyword, "! name O'Neil"}),
         "line 5 state: FirstObsDataState nextState: EntryState record: SecondHeaderLine\n"
         " stack: [ades, obsBlock, obsContext, observatory] \nfields: ['name', 'O\\'Neil']"},
        {withContext({keyword, keyword}),
         "line 5 state: FirstObsDataState nextState: EntryState record: KeywordRecordLine\n"
         " stack: [ades, obsBlock, obsContext, observatory] \nfields: ['permID', 'mode', 'stn', "
         "'obsTime', 'optical']"},
        {withContext({keyword, data, "! name X"}),
         "line 6 state: ObsDataState nextState: EntryState record: SecondHeaderLine\n"
         " stack: [ades, obsBlock, obsData, optical] \nfields: ['name', 'X']"},
        {{"#version=2017", keyword, "# observatory"},
         "line 3 state: FirstDataState nextState: EntryState record: TopHeaderLine\n"
         " stack: [ades] \nfields: ['observatory']"},
        {{"#version=2017", keyword, "!x"},
         "line 3 state: FirstDataState nextState: EntryState record: SecondHeaderLine\n"
         " stack: [ades] \nfields: ['x']"},
        {{"#version=2017", keyword, keyword},
         "line 3 state: FirstDataState nextState: EntryState record: KeywordRecordLine\n"
         " stack: [ades] \nfields: ['permID', 'mode', 'stn', 'obsTime', 'optical']"},
        {{"#version=2017", keyword, data, "!"},
         "line 4 state: DataState nextState: EntryState record: SecondHeaderLine\n"
         " stack: [ades, optical] \nfields: []"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(structuralError(c.lines), "ILLEGAL " + c.status);
    }
}

TEST(PsvToXml, KeywordLineAfterTheVersionPutsDataUnderTheRoot) {
    // Without header lines, data elements go straight under ades, and mode is moved ahead of stn.
    EXPECT_EQ(shapeOf({"#version=2017", "stn|obsTime|mode", "568|2017-01-01T00:00:00Z|CCD",
                       "G96|2017-01-02T00:00:00Z|CCD"}),
              "<ades version=2017>"
              "<optical><mode>CCD</><stn>568</><obsTime>2017-01-01T00:00:00Z</></>"
              "<optical><mode>CCD</><stn>G96</><obsTime>2017-01-02T00:00:00Z</></></>");
}

TEST(PsvToXml, PutsValuesInSchemaOrderAndDropsEmptyOnes) {
    // Columns in any order, a repeated name (the later value counts), an empty value and a
    // line shorter than the keyword line.
    EXPECT_EQ(shapeOf({"#version=2017", "obsTime|remarks|stn|mode|mag|permID|mag",
                       "2017-01-01T00:00:00Z|  |568|CCD|17.1|433|17.5", "2017-01-02T00:00:00Z|late|G96|CCD"}),
              "<ades version=2017>"
              "<optical><permID>433</><mode>CCD</><stn>568</><obsTime>2017-01-01T00:00:00Z</>"
              "<mag>17.5</></>"
              "<optical><mode>CCD</><stn>G96</><obsTime>2017-01-02T00:00:00Z</><remarks>late</></></>");
}

TEST(PsvToXml, RejectsADataLineWithMoreFieldsThanNames) {
    // The double space after 'expected' is part of the message.
    EXPECT_EQ(structuralError({"#version=2017", "mode|stn|obsTime", "CCD|568|2017-01-01T00:00:00Z|x"}),
              "Line 3 Record Mismatch: 3 fields expected  but 4 fields found");
}

TEST(PsvToXml, StartsANewBlockAtEveryHashLineAfterData) {
    // Each '#' line after data starts a new obsBlock with its own context and keyword line.
    EXPECT_EQ(shapeOf(withContext({"mode|stn|obsTime", "CCD|568|t1", "# observatory", "! mpcCode G96",
                                   "mode|stn|obsTime|mag", "CCD|G96|2t"})),
              "<ades version=2017>"
              "<obsBlock><obsContext><observatory><mpcCode>568</></></>"
              "<obsData><optical><mode>CCD</><stn>568</><obsTime>t1</></></></>"
              "<obsBlock><obsContext><observatory><mpcCode>G96</></></>"
              "<obsData><optical><mode>CCD</><stn>G96</><obsTime>2t</></></></></>");
}

TEST(PsvToXml, MovesBetweenBlocksAndDataUnderTheRoot) {
    const std::string radar = "trx|rcv|obsTime|com|frq|delay";
    // A new keyword line switches the element type without starting a block. Radar children follow
    // their own schema order, delay before com, and the empty delay of the last line is dropped.
    EXPECT_EQ(shapeOf({"#version=2022", "mode|stn|obsTime", "CCD|568|t1", radar, "253|251|t2|1|8560|12.5",
                       "# observatory", "! mpcCode 251", "mode|stn|obsTime", "CCD|251|t3", radar,
                       "253|251|t4|1|8560|"}),
              "<ades version=2022>"
              "<optical><mode>CCD</><stn>568</><obsTime>t1</></>"
              "<radar><trx>253</><rcv>251</><obsTime>t2</><delay>12.5</><com>1</><frq>8560</></>"
              "<obsBlock><obsContext><observatory><mpcCode>251</></></>"
              "<obsData><optical><mode>CCD</><stn>251</><obsTime>t3</></></></>"
              "<radar><trx>253</><rcv>251</><obsTime>t4</><com>1</><frq>8560</></></>");
}

// Output is written even when the last block has no data. fundingSource takes its value from the
// header line, and a second observatory header adds an empty element.
TEST(PsvToXml, LeavesOpenElementsInTheTreeAtTheEnd) {
    // A block of context lines only, then a context item with a value and a repeated item.
    EXPECT_EQ(shapeOf(withContext({"# fundingSource NASA", "# observatory"})),
              "<ades version=2017><obsBlock><obsContext><observatory><mpcCode>568</></>"
              "<fundingSource>NASA</><observatory></></></></>");
    // A keyword line at the end adds nothing.
    EXPECT_EQ(shapeOf(withContext({"mode|stn|obsTime"})),
              "<ades version=2017><obsBlock><obsContext><observatory><mpcCode>568</></></></></>");
}

TEST(PsvToXml, FailsWithoutAReportForNamesXmlCannotCarry) {
    // A '#' or '!' line with no name after it gives PsvInputError.
    EXPECT_THROW(convert(withContext({"#"})), PsvInputError);
    EXPECT_THROW(convert({"#version=2017", "# observatory", "!"}), PsvInputError);
    try {
        convert(withContext({"mode|stn|obsTime", "CCD|568|t1", "#version=2022"}));
        ADD_FAILURE() << "a second version line is no element name";
    } catch (const XmlError& error) {
        EXPECT_THAT(error.what(), StartsWith("line 6: Invalid tag name 'version=2022'"));
    }
    // A control character in a value and a NUL byte inside a name both fail with XmlError.
    EXPECT_THROW(convert({"#version=2017", "mode|stn|obsTime", "CCD|568|t\x01"}), XmlError);
    EXPECT_THROW(convert(withContext({std::string("# obse\0rvers", 13)})), XmlError);
}

TEST(XmlStreamStack, WritesWhatWriteXmlWritesForTheSameTree) {
    // The same operations on a tree-building stack and on the streaming one.
    const auto build = [](auto& stack) {
        stack.addPush("obsBlock");
        stack.addPush("obsContext");
        stack.addPush("observatory");
        stack.add("mpcCode", "568");
        // The value mixes markup characters, a carriage return, a tab and non-ASCII text, so
        // escaping is compared as well.
        stack.add("name", "A & B <C> \"D\" 'E'\r\tF \xC3\xA9 \xE2\x82\xAC");
        stack.addPopPush("submitter");
        stack.addPopPush("fundingSource", "NASA");
        stack.add("line", "inside a text");
        stack.addPush("deeper");
        stack.add("leaf");
        stack.pop();
        stack.addPopPush("empty");
        stack.pop();
        stack.pop();
        stack.addPush("obsData");
        stack.addPush("optical", "");
    };
    // For both encodings, the streaming writer must give the same bytes as toXMLString and as the
    // library serialisation of the built tree.
    for (const std::string encoding : {"UTF-8", "ISO-8859-1"}) {
        const Attributes attributes{{"version", "2017 <&\"\n\t>"}};
        ElementStack tree("ades", std::nullopt, attributes);
        build(tree);
        std::ostringstream streamed;
        XmlStreamStack stream(streamed, encoding, "ades", attributes);
        build(stream);
        stream.finish();
        const ElementTree built = tree.takeTreeAndClear();
        EXPECT_EQ(streamed.str(), toXMLString(built, encoding)) << encoding;
        EXPECT_EQ(streamed.str(), testing::librarySerialisation(built, encoding)) << encoding;
    }
}

TEST(XmlStreamStack, KeepsTheRootAndRejectsWhatXmlCannotCarry) {
    std::ostringstream out;
    XmlStreamStack stack(out, "UTF-8", "ades");
    // The root stays on the stack; the message is compared exactly as it is spelled.
    try {
        stack.pop();
        ADD_FAILURE() << "the root was popped";
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), "ElemenStack is too short to pop");
    }
    // A name starting with a digit, a namespace-qualified name, a bell character and a stray 0xFF
    // byte are all refused.
    EXPECT_THROW(stack.add("1st"), XmlError);
    EXPECT_THROW(stack.add("{urn:x}name"), XmlError);
    EXPECT_THROW(stack.add("name", "bell\x07"), XmlError);
    EXPECT_THROW(stack.add("name", "\xFF"), XmlError);
    // An unknown encoding fails when the writer is constructed.
    EXPECT_THROW(XmlStreamStack(out, "no such encoding", "ades"), XmlError);
    // The refused calls leave nothing behind: finish writes only the declaration and an empty
    // root.
    stack.finish();
    EXPECT_EQ(out.str(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades/>\n");
}

class PsvToXmlFiles : public ::testing::Test {
protected:
    ScratchDirectory scratch;
    std::ostringstream report;

    // Writes psv to in.psv, converts it to out.xml in the scratch directory and returns what was
    // written; messages go to report.
    std::string convertFile(const std::string& psv, const std::string& psvEncoding = "UTF-8",
                            const std::string& xmlEncoding = "UTF-8") {
        const auto input = scratch.file("in.psv", psv);
        psvtoxml(input, scratch.path() / "out.xml", psvEncoding, xmlEncoding, report);
        return readFile(scratch.path() / "out.xml");
    }
};

TEST_F(PsvToXmlFiles, ReadsEveryKindOfLineEnd) {
    const std::string xml =
        convertFile("\xEF\xBB\xBF# version=2017\r\n# observatory\r! mpcCode 568\n\nmode|stn|obsTime\r\n\r\nCCD|568|t1");
    EXPECT_EQ(shape(parseXMLText(xml).root()),
              "<ades version=2017><obsBlock><obsContext><observatory><mpcCode>568</></></>"
              "<obsData><optical><mode>CCD</><stn>568</><obsTime>t1</></></></></>");
    EXPECT_EQ(report.str(), "");
}

TEST_F(PsvToXmlFiles, CountsBlankLinesInLineNumbers) {
    EXPECT_THROW(convertFile("#version=2017\r\n\r\n\r\nmode|stn|obsTime\rCCD|568|t1|x\r"), ExitStatus);
    // The report holds the same message with a newline added.
    EXPECT_EQ(report.str(), "Line 5 Record Mismatch: 3 fields expected  but 4 fields found\n");
}

TEST_F(PsvToXmlFiles, ReportsAStructuralErrorAndKeepsTheOldOutput) {
    // An out.xml that is already there must stay unchanged when the conversion fails.
    const auto output = scratch.file("out.xml", "old");
    try {
        convertFile("#version=2017\n! mpcCode 568\n");
        ADD_FAILURE() << "expected exit status -1";
    } catch (const ExitStatus& exit) {
        EXPECT_EQ(exit.status(), -1);
        EXPECT_THAT(exit.what(), StartsWith("ILLEGAL line 2 state: EntryState"));
    }
    EXPECT_EQ(report.str(), "ILLEGAL line 2 state: EntryState nextState: EntryState record: SecondHeaderLine\n"
                            " stack: [ades] \nfields: ['mpcCode', '568']\n");
    EXPECT_EQ(readFile(output), "old");
    // Only in.psv and out.xml remain in the directory, so no other file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2);
}

TEST_F(PsvToXmlFiles, ConvertsBetweenEncodings) {
    // Encoding names come in several spellings, and the declaration repeats the XML encoding as
    // given, lower-case 'utf-8' included.
    const std::string xml = convertFile("#version=2017\n# observatory\n! name Caf\xE9\n", "latin-1", "ISO-8859-1");
    EXPECT_THAT(xml, StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"));
    EXPECT_THAT(xml, HasSubstr("<name>Caf\xE9</name>"));
    EXPECT_THAT(convertFile("#version=2017\n# observatory\n! name Caf\xC3\xA9\n", "utf8", "utf-8"),
                StartsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"));
}

TEST_F(PsvToXmlFiles, FailsWithoutAReportOnUnusableInput) {
    // A Latin-1 byte read as UTF-8 fails while reading; an unknown input encoding gives
    // PsvInputError and an unknown output encoding gives XmlError.
    EXPECT_THROW(convertFile("#version=2017\n# observatory\n! name Caf\xE9\n"), vantiro::text::FileReadError);
    EXPECT_THROW(convertFile("#version=2017\n", "klingon"), PsvInputError);
    EXPECT_THROW(convertFile("#version=2017\n", "UTF-8", "klingon"), XmlError);
    // This overload takes no encodings, and a missing input file fails while reading.
    EXPECT_THROW(psvtoxml(scratch.path() / "missing.psv", scratch.path() / "out.xml", report),
                 vantiro::text::FileReadError);
    // None of these failures writes a report or creates an output file.
    EXPECT_EQ(report.str(), "");
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out.xml"));
}

TEST_F(PsvToXmlFiles, TwoRunsGiveTheSameResult) {
    const std::string psv = "#version=2017\n# observatory\n! mpcCode 568\nmode|stn|obsTime\nCCD|568|t1\n";
    EXPECT_EQ(convertFile(psv), convertFile(psv));
}

TEST(PsvToXmlCorpus, RealFilesConvertToXmlThatTheGeneralSchemaAccepts) {
    namespace fs = std::filesystem;
    // Skips instead of failing when the shared corpus directory is missing.
    const fs::path corpus = testing::corpusPath("");
    if (!fs::exists(corpus)) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    // valid means the general schema accepts the output, and invalidAdes means it reports errors.
    // noVersionLine means conversion stops with ExitStatus.
    enum class Outcome { valid, invalidAdes, noVersionLine };
    const std::map<std::string, Outcome> expected = {
        {"adam_core/psv2022_blank_and_space_fields.psv", Outcome::valid},
        {"adam_core/psv2022_extra_columns_raStar_decStar.psv", Outcome::valid},
        {"adam_core/psv2022_minimal.psv", Outcome::valid},
        {"adam_core/psv2022_three_blocks.psv", Outcome::valid},
        {"adam_core/sample_ades.psv", Outcome::valid},
        {"neoexchange/psv2017_F65.psv", Outcome::valid},
        {"neoexchange/psv2017_K93_discovery.psv", Outcome::valid},
        {"neoexchange/psv2017_W86.psv", Outcome::valid},
        // A block without observations, and two observatories in one block's context.
        {"adam_core/psv2022_header_no_observations.psv", Outcome::invalidAdes},
        {"adam_core/psv2022_two_contexts_one_table.psv", Outcome::invalidAdes},
        {"neoexchange/psv2017_table_only_with_rms.psv", Outcome::noVersionLine},
    };
    const XmlSchema general = XMLtoSchema(readXML(testing::sourceDataPaths().schemaFile("general")));
    ScratchDirectory scratch;
    const fs::path output = scratch.path() / "out.xml";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(corpus)) {
        if (entry.path().extension() != ".psv") {
            continue;
        }
        const std::string name = entry.path().lexically_relative(corpus).generic_string();
        // Every .psv file in the corpus needs an entry, so a new file must be added to expected.
        ASSERT_TRUE(expected.count(name) != 0) << "a corpus file without an expected outcome: " << name;
        std::ostringstream report;
        try {
            psvtoxml(entry.path(), output, report);
            // Reaching this point means conversion succeeded, which a noVersionLine file must not
            // do.
            ASSERT_NE(expected.at(name), Outcome::noVersionLine) << name;
            const std::vector<std::string> errors = general.validationErrors(readXML(output));
            // Whether the error list is empty must agree with whether the file is expected to be
            // valid.
            EXPECT_EQ(errors.empty(), expected.at(name) == Outcome::valid) << name << ": " << ::testing::PrintToString(errors);
        } catch (const ExitStatus&) {
            EXPECT_EQ(expected.at(name), Outcome::noVersionLine) << name << ": " << report.str();
            // The only line in the report must be the version-line message.
            EXPECT_EQ(report.str(), "first line of PSV must specify version, e.g., '#version=2017'\n");
        }
    }
}

}  // namespace
}  // namespace ades
