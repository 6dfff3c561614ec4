// The JSON form of ADES XML: the mapping in both directions, the two file converters with
// their encodings, and readxmlpy's element listing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "reference/AdesError.hpp"
#include "reference/json/jsonmapping.hpp"
#include "reference/json/jsontoxml.hpp"
#include "reference/json/jsontoxml_writer.hpp"
#include "reference/readxmlpy/readxmlpy.hpp"
#include "reference/xml_fixtures.hpp"
#include "reference/json/xmltojson.hpp"
#include "reference/json/xmltojson_writer.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/xmlutility/xmlutility.hpp"

namespace ades {
namespace {

using nlohmann::ordered_json;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

// Parses the XML into the toolkit's tree and dumps its JSON mapping compactly, so cases can
// compare against one-line JSON text.
std::string jsonOf(const std::string& xml) {
    return elementTreeToJson(parseXMLText(xml)).dump();
}

// The reverse direction: maps the JSON to a tree and serialises it. The expected texts below show
// this output carrying the XML declaration and a trailing newline.
std::string xmlOf(const std::string& json) {
    return toXMLString(jsonToElementTree(ordered_json::parse(json)));
}

TEST(JsonMapping, XmlToJsonShapes) {
    struct Case {
        const char* xml;
        const char* json;
    };
    // The cases pin the mapping rules. An empty element maps to null, and text is kept unstripped.
    // Attributes take an "@" prefix, and text beside attributes or children goes under "#text".
    // Repeated children become one array at their first position, so b comes before c even though
    // b recurs after c. Pieces of text around a child are joined, so "x" and "y" give "xy".
    // Comments and processing instructions vanish, entities are resolved, and namespace
    // declarations and prefixed names stay as written.
    const Case cases[] = {
        {"<a/>", R"({"a":null})"},
        {"<a>text</a>", R"({"a":"text"})"},
        {"<a> padded  </a>", R"({"a":" padded  "})"},
        {"<a v=\"1\"/>", R"({"a":{"@v":"1"}})"},
        {"<a v=\"1\">t</a>", R"({"a":{"@v":"1","#text":"t"}})"},
        {"<a>\n  <b>1</b>\n  <c/>\n  <b>2</b>\n</a>", R"({"a":{"b":["1","2"],"c":null}})"},
        {"<a><b><c>x</c></b><b/></a>", R"({"a":{"b":[{"c":"x"},null]}})"},
        {"<a>x<b/>y</a>", R"({"a":{"b":null,"#text":"xy"}})"},
        {"<a><!-- note --><?pi data?><b>&amp;&lt;</b></a>", R"({"a":{"b":"&<"}})"},
        {"<a xmlns=\"urn:d\" xmlns:x=\"urn:x\" x:v=\"1\"><x:b/></a>",
         R"({"a":{"@xmlns":"urn:d","@xmlns:x":"urn:x","@x:v":"1","x:b":null}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jsonOf(c.xml), c.json) << c.xml;
    }
}

TEST(JsonMapping, JsonToXmlShapes) {
    struct Case {
        const char* json;
        const char* xml;
    };
    // The JSON-to-XML cases. An empty string gives an empty element just as null does, and numbers
    // and booleans become their text. Each array item becomes a sibling element, and a null
    // attribute becomes an empty value. Children are indented two spaces per level.
    const Case cases[] = {
        {R"({"a":null})", "<a/>"},
        {R"({"a":""})", "<a/>"},
        {R"({"a":{"n":12.5,"t":true,"s":"x"}})",
         "<a>\n  <n>12.5</n>\n  <t>true</t>\n  <s>x</s>\n</a>"},
        {R"({"a":{"b":["1",null,{"@k":"v"}]}})", "<a>\n  <b>1</b>\n  <b/>\n  <b k=\"v\"/>\n</a>"},
        {R"({"a":{"#text":"t","@v":null}})", "<a v=\"\">t</a>"},
        {R"({"x:a":{"@xmlns:x":"urn:x","@xml:lang":"de"}})",
         "<x:a xmlns:x=\"urn:x\" xml:lang=\"de\"/>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xmlOf(c.json),
                  std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + c.xml + "\n")
            << c.json;
    }
}

TEST(JsonMapping, JsonThatDoesNotFit) {
    struct Case {
        const char* json;
        const char* problem;
    };
    // JSON with no XML form. The top level must be an object with exactly one member, and the
    // root's value cannot be an array. No array may sit inside another array, and names must be
    // valid XML names. Attributes must be strings, and a prefix needs a declaration in scope.
    const Case cases[] = {
        {R"("text")", "exactly one member"},
        {R"({})", "exactly one member"},
        {R"({"a":1,"b":2})", "exactly one member"},
        {R"({"a":[1,2]})", "cannot be repeated"},
        {R"({"a":{"b":[[1]]}})", "array inside an array"},
        {R"({"1a":null})", "'1a' is not a valid XML element name"},
        {R"({"a":{"@b c":"1"}})", "'b c' is not a valid XML attribute name"},
        {R"({"a":{"@v":{"x":1}}})", "attribute v must be a string"},
        {R"({"p:a":null})", "undeclared namespace prefix 'p'"},
    };
    for (const Case& c : cases) {
        try {
            jsonToElementTree(ordered_json::parse(c.json));
            // Reached only when nothing was thrown. A throw of a type other than AdesError escapes
            // and fails the test.
            ADD_FAILURE() << c.json;
        } catch (const AdesError& failure) {
            EXPECT_THAT(failure.what(), HasSubstr(c.problem)) << c.json;
        }
    }
    // Text holding the U+0007 control character is expected to be refused with an XmlError.
    EXPECT_THROW(jsonToElementTree(ordered_json::parse(R"({"a":"bell\u0007"})")), XmlError);

    // Builds 1000 levels of {"a": …} with null at the bottom. The value is built inside out, each
    // pass wrapping the one before.
    ordered_json deep = nullptr;
    for (int level = 0; level < 1000; ++level) {
        deep = ordered_json{{"a", std::move(deep)}};
    }
    EXPECT_THROW(jsonToElementTree(deep), AdesError) << "deep nesting fails instead of crashing";
}

TEST(JsonMapping, RoundTripKeepsElementsAttributesAndTexts) {
    std::vector<std::string> documents = {
        testing::readFile(testing::fixturePath("submission.xml")),
        "<ades version=\"2022\"><obsBlock><obsContext><observers><name> B. J\xC3\xB6rgensen</name>"
        "<name>\xE6\x9D\x8E \xF0\x9F\x94\xAD</name></observers></obsContext></obsBlock></ades>",
    };
    // Corpus files are added only when present, so the test also runs without them.
    for (const char* name :
         {"digest2/sample.xml", "digest2/sample1.xml", "NEOs.jl/satellite.xml"}) {
        if (fs::exists(testing::corpusPath(name))) {
            documents.push_back(testing::readFile(testing::corpusPath(name)));
        }
    }
    for (const std::string& document : documents) {
        // The comparison is JSON against JSON rather than XML text against XML text. Differences
        // in formatting between the input and the rewritten XML therefore do not count; only
        // elements, attributes and texts must survive the round trip.
        const ordered_json json = elementTreeToJson(parseXMLText(document));
        const ElementTree back = parseXMLText(toXMLString(jsonToElementTree(json)));
        EXPECT_EQ(elementTreeToJson(back), json) << document.substr(0, 200);
    }
}

// The JSON written while the document is read equals the serialised form of the whole tree,
// here with every element that has a child written member by member.
class StringSink final : public JsonSink {
public:
    // Appends every piece the streaming writer emits, in order.
    void write(std::string_view text) override { text_ += text; }
    std::string text_;
};

// Reads the file in two passes. The first reader builds an outline of the document and is
// destroyed at the end of its block. A fresh reader then starts again from the beginning and
// streams the JSON guided by that outline. The size returned by checkInputText is passed on to
// outlineXml.
std::string streamedJsonOf(const fs::path& file) {
    const std::size_t size = checkInputText(file, vantiro::text::Encoding::Utf8, "utf-8");
    std::unique_ptr<XmlOutline> outline;
    {
        DecodedXmlReader reader(file, vantiro::text::Encoding::Utf8);
        outline = outlineXml(reader, file.string(), size, 0);
    }
    DecodedXmlReader reader(file, vantiro::text::Encoding::Utf8);
    StringSink sink;
    writeXmlAsJson(reader, outline.get(), sink);
    return sink.text_;
}

TEST(JsonMapping, StreamedJsonIsTheWholeTreesJson) {
    const testing::ScratchDirectory scratch;
    std::vector<std::string> documents = {
        "<a/>",
        "<a>text</a>",
        "<a v=\"1\"><b/></a>",
        "<a>\n  <b>1</b>\n  <c/>\n  <b>2</b>\n</a>",
        // Later names wait until the earlier ones are complete, nested too; text between children.
        "<a><b><c>x</c><d/><c><e>1</e><f/><e>2</e></c></b><g>t<h/>u</g><b/><g/><i><j/><j/></i><b>3</b></a>",
        "<a>x<b/>y<![CDATA[<z>]]><!-- c --><b/>&amp;</a>",
        "<!DOCTYPE a [<!ENTITY e \"ent\">]><a><b>&e;</b><b/>&e; </a>",
        "<a xmlns=\"urn:d\" xmlns:x=\"urn:x\" x:v=\"1\"><x:b q=\"\xC3\xA9\"><x:c/></x:b><b/><x:b/></a>",
        // A group that waits beyond the spool's memory moves to its temporary file.
        "<a><b><x/></b><c>" + std::string(JsonSpool::kMemoryBytes + 100, 'y') + "<x/></c><b><x/></b></a>",
        testing::readFile(testing::fixturePath("submission.xml")),
    };
    for (std::size_t i = 0; i < std::size(documents); ++i) {
        const fs::path file = scratch.file("in" + std::to_string(i) + ".xml", documents[i]);
        // The streamed text must equal dump(4), the four-space-indented dump of the whole tree,
        // byte for byte.
        EXPECT_EQ(streamedJsonOf(file), elementTreeToJson(parseXMLText(documents[i])).dump(4))
            << documents[i].substr(0, 200);
    }
}

// The XML written as the JSON text is read equals that of the whole tree, here with every element
// that holds a value written member by member; texts that cannot be read in order have no outline.
TEST(JsonMapping, StreamedXmlIsTheWholeTreesXml) {
    const std::string documents[] = {
        R"({"a":{"b":"1"}})",
        R"({"a":{"@xmlns":"urn:d","@xmlns:x":"urn:x","@x:v":"1","#text":"t","x:b":{"c":[1,null,{"@k":"v"}]},"d":2.5}})",
        R"({"a":{"b":[{"c":{"d":"x"}},{"e":[]},"t"],"f":{"@g":"h","i":{"j":true}},"b2":{"#text":"&<"}}})",
        R"({"ades":{"@version":"2022","obsBlock":{"obsData":{"optical":[{"permID":"433","ra":1.5},{"permID":"1"}]}}}})",
    };
    for (const std::string& json : documents) {
        std::istringstream first(json);
        // outlineJson consumes its stream to plan the output, so the same JSON is then read again
        // from a second, fresh stream. The ASSERT stops the test if a regular document gets no
        // outline.
        const std::unique_ptr<JsonOutline> outline = outlineJson(first, "in.json", 0);
        ASSERT_TRUE(outline) << json;
        std::istringstream second(json);
        std::string xml;
        // The writer hands its bytes to the lambda, which gathers them in xml for comparison with
        // the whole-tree serialisation.
        XmlDocumentWriter writer("UTF-8", [&xml](std::string_view bytes) { xml += bytes; });
        writeJsonAsXml(second, *outline, writer);
        EXPECT_EQ(xml, xmlOf(json)) << json;
    }
    // None of these gets an outline. The cases are: an attribute or text after a child, a
    // namespace declaration after an attribute, a duplicate key, an array inside an array, a
    // non-string attribute, an array as the root's value, two top-level members, and a string as
    // the root's value.
    for (const char* irregular : {R"({"a":{"b":"1","@v":"2"}})", R"({"a":{"b":"1","#text":"t"}})",
                                  R"({"a":{"@v":"1","@xmlns":"urn:d"}})", R"({"a":{"b":"1","b":"2"}})",
                                  R"({"a":{"b":[[1]]}})", R"({"a":{"@v":{"x":1}}})", R"({"a":[{"b":1}]})",
                                  R"({"a":{"b":1},"c":{"d":1}})", R"({"a":"text"})"}) {
        std::istringstream input(irregular);
        EXPECT_FALSE(outlineJson(input, "in.json", 0)) << irregular;
    }
}

class JsonFiles : public ::testing::Test {
protected:
    const testing::ScratchDirectory scratch_;
};

TEST_F(JsonFiles, XmltojsonWritesIndentedUtf8WithoutFinalLineBreak) {
    const fs::path xml = scratch_.file(
        "in.xml", "<?xml version=\"1.0\"?>\n<a v=\"\xC3\xA9\"><b>\xE2\x82\xAC</b></a>\n");
    const fs::path json = scratch_.path() / "out.json";
    xmltojson(xml, json);
    // Default output is four-space-indented UTF-8 with no line break after the closing brace.
    EXPECT_EQ(testing::readFile(json),
              "{\n    \"a\": {\n        \"@v\": \"\xC3\xA9\",\n        \"b\": \"\xE2\x82\xAC\"\n   "
              " }\n}");

    xmltojson(xml, json, "utf-8", "latin-1");
    EXPECT_EQ(testing::readFile(json),
              "{\n    \"a\": {\n        \"@v\": \"\xE9\",\n        \"b\": \"\\u20ac\"\n    }\n}")
        << "characters the encoding lacks become escapes";
}

TEST_F(JsonFiles, XmltojsonDecodesWithTheGivenEncodingWhateverTheDeclarationSays) {
    const fs::path xml = scratch_.file(
        "in.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\x80 caf\xE9</a>\n");
    const fs::path json = scratch_.path() / "out.json";
    // The declaration says UTF-8, but the cp1252 given here decides the decoding. The JSON is
    // still written as UTF-8.
    xmltojson(xml, json, "cp1252");
    EXPECT_EQ(testing::readFile(json), "{\n    \"a\": \"\xE2\x82\xAC caf\xC3\xA9\"\n}");

    // The same bytes are not valid UTF-8, so decoding them as utf-8 fails.
    EXPECT_THROW(xmltojson(xml, json, "utf-8"), AdesError);
    EXPECT_THROW(xmltojson(scratch_.file("bad.xml", "<a>"), json), XmlError);
    // Neither failed call touched the output left by the cp1252 run.
    EXPECT_EQ(testing::readFile(json), "{\n    \"a\": \"\xE2\x82\xAC caf\xC3\xA9\"\n}")
        << "a failed run leaves the output alone";
}

TEST_F(JsonFiles, JsontoxmlDeclaresTheEncodingByItsStandardName) {
    const fs::path json = scratch_.file(
        "in.json", "{\"ades\": {\"@version\": \"2022\", \"name\": \"J\xC3\xB6rg \xE2\x82\xAC\"}}");
    const fs::path xml = scratch_.path() / "out.xml";
    jsontoxml(json, xml);
    EXPECT_EQ(testing::readFile(xml),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ades version=\"2022\">\n"
              "  <name>J\xC3\xB6rg \xE2\x82\xAC</name>\n</ades>\n");

    // The XML library garbles text it cannot encode under the name "latin-1".
    for (const std::string name : {"latin-1", "iso-8859-1"}) {
        // Both spellings declare ISO-8859-1. A character outside that set comes out as a numeric
        // character reference rather than garbled bytes.
        jsontoxml(json, xml, "utf-8", name);
        EXPECT_EQ(testing::readFile(xml),
                  "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ades version=\"2022\">\n"
                  "  <name>J\xF6rg &#8364;</name>\n</ades>\n")
            << name;
    }
    // cp1252 is declared under its standard name windows-1252, and there the same character fits
    // into one byte.
    jsontoxml(json, xml, "utf-8", "cp1252");
    EXPECT_THAT(testing::readFile(xml), HasSubstr("encoding=\"windows-1252\"?>"));
    EXPECT_THAT(testing::readFile(xml), HasSubstr("<name>J\xF6rg \x80</name>"));

    const fs::path latin1 = scratch_.file("latin1.json", "{\"a\": \"J\xF6rg\"}");
    // The first encoding argument applies to the input. The single-byte input is read as latin-1
    // and written out as UTF-8.
    jsontoxml(latin1, xml, "latin-1");
    EXPECT_THAT(testing::readFile(xml), HasSubstr("<a>J\xC3\xB6rg</a>"));
}

TEST_F(JsonFiles, JsontoxmlFailuresNameTheProblem) {
    const fs::path xml = scratch_.path() / "out.xml";
    try {
        jsontoxml(scratch_.file("bad.json", "{\"a\": }"), xml);
        ADD_FAILURE();
    } catch (const AdesError& failure) {
        // The message names the file and the position where parsing stopped.
        EXPECT_THAT(failure.what(), HasSubstr("bad.json: parse error at line 1, column 7"));
    }
    // Bytes that are invalid as UTF-8 under the default input encoding, and a missing input file,
    // both give AdesError. None of the three runs may create out.xml.
    EXPECT_THROW(jsontoxml(scratch_.file("latin1.json", "{\"a\": \"J\xF6rg\"}"), xml), AdesError);
    EXPECT_THROW(jsontoxml(scratch_.path() / "absent.json", xml), AdesError);
    EXPECT_FALSE(fs::exists(xml));
}

TEST(Readxmlpy, ListsTheTreeWithOpticalChildrenFlat) {
    const testing::ScratchDirectory scratch;
    const fs::path file =
        scratch.file("in.xml",
                     "<ades version=\"2022\">\n"
                     "  <obsBlock>\n"
                     "    <obsData>\n"
                     "      <optical><permID>433</permID><mode>CCD</mode><notes/></optical>\n"
                     "      <radar><trx>253</trx></radar>\n"
                     "    </obsData>\n"
                     "  </obsBlock>\n"
                     "  <extra xmlns=\"urn:x\" a=\"1\" b=\"2\">  text </extra>\n"
                     "</ades>\n");
    std::ostringstream out;
    readxmlpy(file, out);
    // Each level indents two more spaces. The root shows its attributes as a dict. Optical
    // children are flattened under a marker line as "name = text", while other leaves show "name:
    // text". A namespaced element shows its name in {uri}name form, followed by its untrimmed text
    // and its attributes.
    EXPECT_EQ(out.str(),
              " ades: {'version': '2022'}\n"
              "   obsBlock\n"
              "     obsData\n"
              "       optical\n"
              "         OPTICAL ELEMENT LIST FOUND\n"
              "         permID = 433\n"
              "         mode = CCD\n"
              "         notes =\n"
              "       radar\n"
              "         trx: 253\n"
              "   {urn:x}extra:   text : {'a': '1', 'b': '2'}\n");
    // A missing input is an XmlError here, whereas jsontoxml reports one as AdesError.
    EXPECT_THROW(readxmlpy(scratch.path() / "absent.xml", out), XmlError);
}

}  // namespace
}  // namespace ades
