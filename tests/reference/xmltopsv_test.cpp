// ADES XML to aligned PSV: the lines written, the column layout and its alignment, the name
// checks with their messages, encodings, and the way back through the PSV reader.

#include "reference/xmltopsv/xmltopsv.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "reference/adesutility/adesutility_padding.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xml_fixtures.hpp"
#include "reference/xmltopsv/xmltopsv_layout.hpp"
#include "reference/xmlutility/xmlutility.hpp"
#include "text/lines.hpp"
#include "text/whitespace.hpp"
#include "support/build_paths.hpp"

namespace ades {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using testing::ScratchDirectory;
using testing::readFile;

// Fixtures are read from the source tree, not the build directory.
std::filesystem::path psvFixture(const std::string& name) {
    return vantiro::test_support::source_dir() / "tests" / "data" / "psv_reference" / name;
}

class XmlToPsv : public ::testing::Test {
protected:
    ScratchDirectory scratch;

    // convert writes the XML as in.xml, converts it to out.psv in the given encoding and returns
    // the written text.
    std::string convert(const std::string& xml, const std::string& encoding = "UTF-8") {
        const auto input = scratch.file("in.xml", xml);
        xmltopsv(input, scratch.path() / "out.psv", encoding);
        return readFile(scratch.path() / "out.psv");
    }

    // The message of the failure that converting `xml` gives, over an existing output file
    // that must stay as it was.
    std::string failure(const std::string& xml) {
        // The output is created as old before the conversion, so the check below shows a failure
        // leaves an existing file untouched.
        const auto input = scratch.file("in.xml", xml);
        const auto output = scratch.file("out.psv", "old");
        std::string message;
        try {
            xmltopsv(input, output);
            ADD_FAILURE() << "expected a failure for " << xml;
        } catch (const std::exception& error) {
            message = error.what();
        }
        EXPECT_EQ(readFile(output), "old");
        // Exactly in.xml and out.psv remain, so a failed run leaves no extra file in the
        // directory.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch.path()), {}), 2);
        return message;
    }
};

// The three children give a three-column table: mode, stn and obsTime.
const std::string kOptical =
    "<optical><mode>CCD</mode><stn>568</stn><obsTime>2017-01-01T00:00:00Z</obsTime></optical>";

// The version attribute becomes a # version= line. Each context element gives a # line and each
// child a ! line with its trimmed text; the comment node adds nothing, and only the text before
// the nested b element is kept. The empty line element gives ! line with no trailing blank.
TEST_F(XmlToPsv, WritesTheVersionAndTheContextLines) {
    EXPECT_EQ(convert("<ades version=\"2017\"><obsBlock><obsContext>"
                      "<observatory><mpcCode>568</mpcCode></observatory>"
                      "<submitter> <name> J. Doe </name><!-- c --></submitter>"
                      "<comment><line>deeper <b>levels</b> are</line><line/></comment>"
                      "</obsContext></obsBlock></ades>"),
              "# version=2017\n# observatory\n! mpcCode 568\n# submitter\n! name J. Doe\n"
              "# comment\n! line deeper\n! line\n");
}

TEST_F(XmlToPsv, LaysOutColumnsAsTheGoldenFileShows) {
    // Widths from the layout list and from names, decimal columns moved by later values,
    // allowed and unknown children before the last column, blank cells, repeated children,
    // a block without data, and radar and optical groups directly under the root.
    xmltopsv(psvFixture("layout.xml"), scratch.path() / "layout.psv");
    EXPECT_EQ(readFile(scratch.path() / "layout.psv"), readFile(psvFixture("layout.psv")));
}

// Whether a table line names the columns: every cell starts with a letter.
bool isColumnHeaderLine(std::string_view line) {
    // A line is split at each bar and every trimmed cell must start with a letter. mode|stn
    // |obsTime passes, while CCD |568 |... fails at 568; a line without bars is one cell.
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        const std::string_view cell = vantiro::text::trim(line.substr(start, bar - start));
        if (cell.empty() || !std::isalpha(static_cast<unsigned char>(cell.front()))) {
            return false;
        }
        // The npos check comes after the cell test because substr with a length of npos - start
        // still reads to the end of the line.
        if (bar == std::string_view::npos) {
            return true;
        }
        start = bar + 1;
    }
}

// Bar positions of each data line must equal those of the nearest column header line above it; #
// and ! lines are skipped.
TEST_F(XmlToPsv, LinesUpTheColumnsOfEveryGroup) {
    // Every data line has its bars where the column header line above it has them.
    xmltopsv(psvFixture("layout.xml"), scratch.path() / "layout.psv");
    const std::string psv = readFile(scratch.path() / "layout.psv");
    std::vector<std::size_t> headerBars;
    int tables = 0;
    for (const std::string_view line : vantiro::text::split_lines(psv)) {
        if (line.front() == '#' || line.front() == '!') {
            continue;
        }
        std::vector<std::size_t> bars;
        for (std::size_t position = line.find('|'); position != std::string_view::npos;
             position = line.find('|', position + 1)) {
            bars.push_back(position);
        }
        if (isColumnHeaderLine(line)) {
            headerBars = bars;
            ++tables;
        } else {
            EXPECT_EQ(bars, headerBars) << line;
        }
    }
    // The golden input has four column header lines, so no table is missed.
    EXPECT_EQ(tables, 4);
}

// Each case goes through failure(), which also checks the output file was left as it was.
TEST_F(XmlToPsv, ReportsStructuresPsvCannotHold) {
    struct Case {
        std::string xml;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"<obsBlock/>", "Root element must be ades for PSV conversion"},
        {"<ades><obsBlock/></ades>", "Root element ades has no version attribute"},
        {"<ades version=\"2017\"><obsContext/></ades>", "tag obsContext not allowend in ades"},
        {"<ades version=\"2017\"><obsBlock><optical/></obsBlock></ades>", "Cannot have tag optical in obsBlock"},
        {"<ades version=\"2017\"><obsBlock><obsData><obsBlock/></obsData></obsBlock></ades>",
         "Cannot have tag obsBlock in obsData"},
        {"<ades version=\"2017\"><obsBlock><obsData>" + kOptical + "<radar/></obsData></obsBlock></ades>",
         "Cannot mix tag radar with tag opticalin obsData"},
        {"<ades version=\"2017\"><optical><mode>C</mode><ra>1.2.3</ra></optical></ades>",
         "Illegal string 1.2.3 for decimal value"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(failure(c.xml), c.message) << c.xml;
    }
}

TEST_F(XmlToPsv, FailsOnXmlThatIsNotWellFormed) {
    for (const std::string& xml : {"<ades version=\"2017\"><obsBlock><obsData>" + kOptical,
                                  std::string("<ades version=\"2017\"/><ades/>"), std::string()}) {
        EXPECT_THAT(failure(xml), HasSubstr("in.xml:1:")) << xml;
    }
    EXPECT_THROW(xmltopsv(scratch.path() / "missing.xml", scratch.path() / "out.psv"), XmlError);
    // Both a missing file and a directory as input throw XmlError.
    EXPECT_THROW(xmltopsv(scratch.path(), scratch.path() / "out.psv"), XmlError);
}

TEST_F(XmlToPsv, SkipsCommentsAndProcessingInstructionsBetweenElements) {
    // Comments and processing instructions are skipped at every level, in and around the root.
    const std::string psv =
        convert("<?xml version=\"1.0\"?><!-- a --><ades version=\"2017\"><!-- b --><?pi x?><obsBlock><!-- c -->"
                "<obsContext><observatory><mpcCode>568</mpcCode></observatory></obsContext><obsData><!-- d -->" +
                kOptical + "<?pi y?>" + kOptical + "</obsData></obsBlock><!-- e --></ades><!-- f -->");
    // Cells are padded to the column width, with the final column left unpadded.
    EXPECT_EQ(psv,
              "# version=2017\n# observatory\n! mpcCode 568\n"
              "mode|stn |obsTime\n"
              "CCD |568 |2017-01-01T00:00:00Z\n"
              "CCD |568 |2017-01-01T00:00:00Z\n");
}

// Each obsData gets its own header line and rows.
TEST_F(XmlToPsv, KeepsTheDataOfEveryObsDataOfABlock) {
    // Not valid ADES, but nothing of it is dropped: each obsData gets a table.
    EXPECT_EQ(convert("<ades version=\"2017\"><obsBlock><obsData>" + kOptical + "</obsData><obsData>" + kOptical +
                      "</obsData></obsBlock></ades>"),
              "# version=2017\n"
              "mode|stn |obsTime\nCCD |568 |2017-01-01T00:00:00Z\n"
              "mode|stn |obsTime\nCCD |568 |2017-01-01T00:00:00Z\n");
}

TEST_F(XmlToPsv, ReadsTextsAsTheTreeModelDoes) {
    // CDATA, character references and declared internal entities count as text; an external
    // entity is never read.
    scratch.file("secret.txt", "SECRET");
    // The declared internal entity expands to text, and &#54; turns 5&#54;8 into 568. The remarks
    // child holds only the external entity, which is not read and adds no column.
    const std::string psv = convert(
        "<!DOCTYPE ades [<!ENTITY site \"Mauna Kea\"><!ENTITY leak SYSTEM \"secret.txt\">]>"
        "<ades version=\"2017\"><obsBlock><obsContext><observatory><mpcCode>568</mpcCode>"
        "<name>&site; &amp; &site;</name></observatory></obsContext><obsData>"
        "<optical><mode><![CDATA[CCD]]></mode><stn>5&#54;8</stn><obsTime>t</obsTime>"
        "<remarks>&leak;</remarks></optical></obsData></obsBlock></ades>");
    EXPECT_EQ(psv,
              "# version=2017\n# observatory\n! mpcCode 568\n! name Mauna Kea & Mauna Kea\n"
              "mode|stn |obsTime\nCCD |568 |t\n");
}

// The text holds é as UTF-8 bytes.
TEST_F(XmlToPsv, WritesTheRequestedEncoding) {
    const std::string xml = "<ades version=\"2017\"><obsBlock><obsContext><observatory><name>Caf\xC3\xA9</name>"
                            "</observatory></obsContext></obsBlock></ades>";
    // latin-1 writes é as a single byte; the encoding name is matched without regard to case, as
    // utf-8 shows.
    EXPECT_THAT(convert(xml, "latin-1"), HasSubstr("! name Caf\xE9\n"));
    EXPECT_THAT(convert(xml, "utf-8"), HasSubstr("! name Caf\xC3\xA9\n"));
    // ascii cannot hold é and klingon is no encoding; both throw AdesError.
    EXPECT_THROW(convert(xml, "ascii"), AdesError);
    EXPECT_THROW(convert(xml, "klingon"), AdesError);
}

// Element tree as compact text with trimmed texts, for comparing documents.
std::string shape(const Element& element) {
    // shape writes a tag, its attributes, its whitespace-regularized text and its children
    // recursively. Each element closes with </>, so the nesting is unambiguous.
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

TEST_F(XmlToPsv, ComesBackThroughThePsvReaderUnchanged) {
    // Blocks with full contexts, optical and radar data, and groups directly under the root.
    const auto psv = scratch.path() / "roundtrip.psv";
    const auto xml = scratch.path() / "roundtrip.xml";
    xmltopsv(psvFixture("roundtrip.xml"), psv);
    std::ostringstream report;
    psvtoxml(psv, xml, report);
    EXPECT_EQ(report.str(), "");
    EXPECT_EQ(shape(readXML(xml).root()), shape(readXML(psvFixture("roundtrip.xml")).root()));
}

// The data elements (optical and radar) of a document, wherever they stand, each as its tag
// and its children's tags and texts in tag order (the order of the children may change).
std::vector<std::string> dataElementShapes(const Element& element) {
    // Elements other than optical and radar are walked into, so data under blocks and under the
    // root are both collected in document order.
    std::vector<std::string> shapes;
    for (const Element& child : element.children()) {
        if (child.tag() == "optical" || child.tag() == "radar") {
            std::vector<std::string> values;
            for (const Element& value : child.children()) {
                values.push_back(shape(value));
            }
            // Sorting the children's shapes makes the comparison blind to the order the PSV reader
            // gives them.
            std::sort(values.begin(), values.end());
            shapes.push_back(child.tag() + ::testing::PrintToString(values));
        } else {
            const std::vector<std::string> deeper = dataElementShapes(child);
            shapes.insert(shapes.end(), deeper.begin(), deeper.end());
        }
    }
    return shapes;
}

// Real documents are converted to PSV and back. The data elements must match the originals and the
// result must pass the general schema; the test is skipped when the corpus is absent.
TEST_F(XmlToPsv, RealFilesKeepTheirObservationsThroughPsv) {
    const std::filesystem::path corpus = testing::corpusPath("");
    if (!std::filesystem::exists(corpus)) {
        GTEST_SKIP() << "the shared corpus is not there";
    }
    const XmlSchema general = XMLtoSchema(readXML(testing::sourceDataPaths().schemaFile("general")));
    for (const std::string name : {"digest2/sample.xml", "digest2/sample1.xml", "NEOs.jl/satellite.xml"}) {
        const auto psv = scratch.path() / "corpus.psv";
        const auto xml = scratch.path() / "corpus.xml";
        xmltopsv(corpus / name, psv);
        std::ostringstream report;
        psvtoxml(psv, xml, report);
        EXPECT_EQ(report.str(), "") << name;
        const ElementTree original = readXML(corpus / name);
        const ElementTree converted = readXML(xml);
        EXPECT_EQ(dataElementShapes(converted.root()), dataElementShapes(original.root())) << name;
        EXPECT_EQ(general.validationErrors(converted), std::vector<std::string>{}) << name;
    }
}

TEST(PsvColumnTable, SettledColumnsFitEveryValueExactly) {
    // Values in the order they come: decimal columns move right after longer fractions were
    // fitted, and columns that are not in the layout list take their layout from a first value.
    const std::vector<std::pair<std::string, std::vector<std::string>>> columns = {
        {"ra", {"1.23456789", "1234.5", "10", "5.", ".25", "-0.5"}},
        {"mag", {"17.5", "9", "123.456", "18."}},
        {"rmsTime", {"1.5", "12.25", "3", "0.125"}},
        {"obsID", {"abc", "a.b", "abcdefgh"}},
        {"colour", {"0.5", "12.75", "100"}},
    };
    // Values arrive in order: a column not found is added from its first value, and later values
    // of it are found and fitted.
    PsvColumnTable table("optical", getAdesTables());
    std::vector<std::pair<std::size_t, std::string>> fitted;
    for (const auto& [name, values] : columns) {
        for (const std::string& value : values) {
            const std::optional<std::size_t> id = table.find(name);
            fitted.emplace_back(id ? *id : table.addUnknownColumn(name, value, shapeOf(value)), value);
            if (id) {
                table.fitValue(*id, value, shapeOf(value));
            }
        }
    }
    // settle fixes the final widths and decimal columns; every value fitted earlier must then lay
    // out at exactly that width and decimal column. ra must take -0.5 and the eight decimals of
    // 1.23456789 at the same decimal position.
    table.settle();
    for (const auto& [id, value] : fitted) {
        const PsvColumnEntry& column = table.entry(id);
        const LayoutExtent extent = measureLayout(value, shapeOf(value), column.width, column.justification, column.decimal);
        EXPECT_EQ(extent.width, column.width) << column.name << " " << value;
        EXPECT_EQ(extent.decimalColumn, column.decimal) << column.name << " " << value;
    }
    // rmsTime lines up its numbers on the point, while obsID is right-justified even though one
    // value holds a point.
    EXPECT_EQ(table.entry(*table.find("rmsTime")).justification, "D");
    EXPECT_EQ(table.entry(*table.find("obsID")).justification, "R");
}

TEST(PsvColumnTable, TextElementsNeverTakeADecimalLayout) {
    // obsSubID values look like numbers with several points; only numeric elements line up on one.
    PsvColumnTable table("optical", getAdesTables());
    // Values like 3100135.4 would shape as decimals, yet these text elements stay right-justified
    // after fitting them.
    for (const std::string name : {"obsSubID", "trkID", "ref"}) {
        const std::size_t id = *table.find(name);
        for (const std::string value : {"3100135.4", "k4m.3100135.4.1725"}) table.fitValue(id, value, shapeOf(value));
        EXPECT_EQ(table.entry(id).justification, "R") << name;
    }
    const std::size_t numeric = *table.find("rmsTime");
    table.fitValue(numeric, "0.5", shapeOf("0.5"));
    EXPECT_EQ(table.entry(numeric).justification, "D");
}

TEST(DataGroup, GivesBackItsRowsAlsoFromTheTemporaryFile) {
    std::vector<std::vector<std::pair<std::size_t, std::string>>> rows;
    // 5000 rows use column ids up to 299 and 200, values of up to 399 characters, a value with an
    // embedded NUL and an empty value.
    for (std::size_t row = 0; row < 5000; ++row) {
        rows.push_back({{row % 300, std::to_string(row)},
                        {7, std::string(row % 400, 'x')},
                        {200, std::string("a\0b", 3)},
                        {1, ""}});
    }
    // The default limit keeps the rows in memory, while 100 bytes forces a spill; spilled() must
    // report which case happened.
    for (const std::size_t memoryLimit : {DataGroup::kDefaultMemoryLimit, std::size_t{100}}) {
        DataGroup group(memoryLimit);
        for (const auto& row : rows) {
            for (const auto& [column, value] : row) {
                group.addValue(column, value);
            }
            group.endRow();
        }
        EXPECT_EQ(group.spilled(), memoryLimit == 100);
        EXPECT_EQ(group.rowCount(), rows.size());
        std::size_t next = 0;
        // forEachRow gives each row's cells in the order they were added, whether from memory or
        // from the spilled file.
        group.forEachRow([&](const std::vector<GroupCell>& cells) {
            ASSERT_LT(next, rows.size());
            std::vector<std::pair<std::size_t, std::string>> read;
            for (const GroupCell& cell : cells) {
                read.emplace_back(cell.column, std::string(cell.value));
            }
            EXPECT_EQ(read, rows[next]) << "row " << next;
            ++next;
        });
        EXPECT_EQ(next, rows.size());
        group.clear();
        EXPECT_TRUE(group.empty());
    }
}

// measureLayout and appendLayout must match applyPaddingAndJustification in text, width and
// decimal column. The cases cover values longer than the width, centring with uneven padding, D
// values without a fraction or point, empty values, width 0, negative numbers and multibyte
// characters.
TEST(PsvLayout, MeasuresAndLaysOutAsThePaddingFunction) {
    struct Case {
        std::string value;
        int width;
        std::string justification;
        int decimal;
    };
    const std::vector<Case> cases = {
        {"abc", 6, "L", 0},      {"abc", 6, "R", 0},      {"abc", 6, "C", 0},      {"abcd", 7, "C", 2},
        {"abcdefgh", 6, "L", 0}, {"abcdefgh", 6, "R", 3}, {"abcdefgh", 3, "C", 0}, {"abcdefghi", 4, "C", 0},
        {"17.5", 5, "D", 3},     {"9.25", 5, "D", 3},     {"17", 5, "D", 3},       {"123.4", 5, "D", 3},
        {"1.23456", 5, "D", 3},  {"12.", 5, "D", 3},      {".5", 5, "D", 3},       {"", 5, "D", 3},
        {"1234", 2, "D", 0},     {"1.5", 0, "D", 0},      {"-1.5", 11, "D", 4},    {"\xC3\xA9.\xC3\xA9", 6, "D", 3},
        {"\xC3\xA9t\xC3\xA9", 6, "C", 0},
    };
    for (const Case& c : cases) {
        const PaddedText expected = applyPaddingAndJustification(c.value, c.width, c.justification, c.decimal);
        const ValueShape shape = shapeOf(c.value);
        const LayoutExtent extent = measureLayout(c.value, shape, c.width, c.justification, c.decimal);
        std::string text;
        appendLayout(text, c.value, shape, c.width, c.justification, c.decimal);
        EXPECT_EQ(text, expected.text) << c.value << " " << c.justification;
        EXPECT_EQ(extent.width, expected.width) << c.value << " " << c.justification;
        EXPECT_EQ(extent.decimalColumn, expected.decimalColumn) << c.value << " " << c.justification;
    }
    // Two points in a D value, a negative decimal column and justification X make the padding
    // function throw AdesError. measureLayout must throw with the same message.
    for (const auto& [value, justification, decimal] :
         std::vector<std::tuple<std::string, std::string, int>>{{"1.2.3", "D", 3}, {"1", "D", -1}, {"1", "X", 0}}) {
        std::string expected;
        try {
            applyPaddingAndJustification(value, 5, justification, decimal);
        } catch (const AdesError& error) {
            expected = error.what();
        }
        try {
            measureLayout(value, shapeOf(value), 5, justification, decimal);
            ADD_FAILURE() << value;
        } catch (const AdesError& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
}

}  // namespace
}  // namespace ades
