/*
 * Tests the XML helper layer: whitespace regularisation, reading files and text into an
 * ElementTree, building elements and trees by hand, serialising them, and running XSLT and XML
 * Schema over them. Each test builds its input inline, or as a file in a ScratchDirectory, and
 * then checks the element handles that come back. Parse failures, rejected names and text, failed
 * transforms and invalid schemas are expected as XmlError. Misuse of element handles, such as
 * giving an element a second parent, is expected as AdesError. Serialised output is compared with
 * testing::librarySerialisation across several encodings.
 */
#include "reference/xmlutility/xmlutility.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/library_serialisation.hpp"
#include "reference/xml_fixtures.hpp"

namespace ades {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing::ScratchDirectory;

// A missing text (nullopt) gives the same empty string as empty or all-whitespace input. Only the
// ends are trimmed, so the two inner spaces of "\ta  b\n" survive as "a  b". The last case expects
// the escaped byte sequences on both sides of x to be trimmed as well.
TEST(RegularizeWhiteSpace, TrimsBothEndsAndKeepsInnerSpace) {
    struct Case {
        std::optional<std::string_view> text;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, ""},  {"", ""},       {"  \n \n  ", ""},
        {"  a b  ", "a b"}, {"\ta  b\n", "a  b"}, {"\xC2\xA0x\xE3\x80\x80", "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(regularizeWhiteSpace(c.text), c.expected);
    }
}

TEST(ReadXML, GivesTagsTextsTailsAttributesAndChildren) {
    const ScratchDirectory scratch;
    const auto file = scratch.file(
        "doc.xml",
        "<?xml version=\"1.0\"?>\n"
        "<root xmlns:n=\"urn:x\" b=\"2\" a=\"1\">  lead <a>one</a> after a <!-- note -->"
        "<n:b>two &amp; <![CDATA[<three>]]></n:b><c/></root>\n");

    const ElementTree tree = readXML(file);
    const Element& root = tree.root();
    EXPECT_EQ(root.tag(), "root");
    // Raw text is only the character data before the first child, with its spaces kept, and it
    // stops at <a>. Trimming happens only in the getElement* helpers further down.
    EXPECT_EQ(root.text(), "  lead ");
    // The xmlns:n declaration is not reported as an attribute. The expected pairs are written in
    // document order, b before a.
    EXPECT_EQ(root.attributes(), (Attributes{{"b", "2"}, {"a", "1"}}));
    EXPECT_EQ(root.get("a"), "1");
    EXPECT_EQ(root.get("missing"), std::nullopt);

    // The comment node is not an element child, so exactly three children remain: a, n:b and c.
    const std::vector<Element> children = root.children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].tag(), "a");
    // The tail is the text after </a> up to the next node, so it ends before the comment and is
    // not trimmed.
    EXPECT_EQ(children[0].tail(), " after a ");
    // A prefixed tag comes back in {uri}local form, with the prefix replaced by its bound
    // namespace URI.
    EXPECT_EQ(children[1].tag(), "{urn:x}b");
    // The &amp; entity is decoded and the CDATA section is joined to the same text, so the markup
    // inside it arrives as plain characters.
    EXPECT_EQ(children[1].text(), "two & <three>");
    // An empty element has no text at all, not an empty string. It also has no tail, because
    // </root> follows it directly.
    EXPECT_EQ(children[2].text(), std::nullopt);
    EXPECT_EQ(children[2].tail(), std::nullopt);
    EXPECT_EQ(children[2].sourceLine(), 2);

    // Unlike tail(), the helper trims, so " after a " becomes "after a".
    const TagTextTail first = getElementTagTextTail(children[0]);
    EXPECT_EQ(first.tag, "a");
    EXPECT_EQ(first.text, "one");
    EXPECT_EQ(first.tail, "after a");
    // Absent text is given as "" here, where text() gives nullopt.
    EXPECT_EQ(getElementTagText(children[2]).text, "");
}

TEST(ReadXML, FailsWithTheLibrarysMessage) {
    const ScratchDirectory scratch;
    struct Case {
        std::string name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"mismatch.xml", "<a>\n<b></a>", "mismatch.xml:2"},
        {"empty.xml", "", "Document is empty"},
        {"unbound.xml", "<p:a/>", "Namespace prefix p"},
    };
    for (const Case& c : cases) {
        const auto file = scratch.file(c.name, c.text);
        try {
            readXML(file);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const XmlError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.name;
        }
    }
    // A path that does not exist fails as XmlError, not as a file-system exception, and the
    // message names the file.
    try {
        readXML(scratch.path() / "absent.xml");
        ADD_FAILURE() << "a missing file was read";
    } catch (const XmlError& error) {
        EXPECT_THAT(error.what(), HasSubstr("cannot read"));
        EXPECT_THAT(error.what(), HasSubstr("absent.xml"));
    }
    // A directory given as the file also fails as XmlError.
    EXPECT_THROW(readXML(scratch.path()), XmlError);
}

TEST(ReadXML, NeverLoadsExternalEntitiesOrDtds) {
    const ScratchDirectory scratch;
    scratch.file("secret.txt", "TOP-SECRET");
    // The document declares an external DTD, a local file entity, a network entity and one
    // internal entity. Only the internal one may be expanded.
    const auto file = scratch.file(
        "attack.xml",
        "<!DOCTYPE r SYSTEM \"absent.dtd\" [\n"
        "  <!ENTITY leak SYSTEM \"secret.txt\">\n"
        "  <!ENTITY remote SYSTEM \"http://127.0.0.1:9/x\">\n"
        "  <!ENTITY inner \"inside\">\n"
        "]>\n"
        "<r><a>&leak;</a><b>&remote;</b><c>&inner;</c></r>");

    // Parsing must succeed even though absent.dtd cannot be found, because no DTD is fetched.
    const ElementTree tree = readXML(file);
    const std::vector<Element> children = tree.root().children();
    ASSERT_EQ(children.size(), 3u);
    // regularizeWhiteSpace lets the unexpanded external entity leave either no text or
    // whitespace-only text, so long as nothing was loaded from outside.
    EXPECT_EQ(regularizeWhiteSpace(children[0].text()), "");
    EXPECT_EQ(regularizeWhiteSpace(children[1].text()), "");
    // The internal entity is still expanded normally.
    EXPECT_EQ(children[2].text(), "inside");
    // The whole serialised tree is searched, so the secret content cannot be hidden in any node.
    EXPECT_THAT(toXMLString(tree), Not(HasSubstr("TOP-SECRET")));
}

TEST(ReadXML, RejectsEntityExpansionBombs) {
    // Each level names the previous one ten times, so &e12; would expand to e0's text repeated
    // 10^12 times. parseXMLText must refuse this with XmlError instead of building it.
    std::string declarations = "<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    for (int level = 1; level <= 12; ++level) {
        std::string body;
        for (int copy = 0; copy < 10; ++copy) {
            body += "&e" + std::to_string(level - 1) + ";";
        }
        declarations += "<!ENTITY e" + std::to_string(level) + " \"" + body + "\">";
    }
    const std::string document = "<!DOCTYPE r [" + declarations + "]><r>&e12;</r>";
    EXPECT_THROW(parseXMLText(document), XmlError);
}

TEST(NewElement, SetsTextTailAndAttributesOnlyWhenGiven) {
    // An empty text argument leaves text() as nullopt, not "". An empty element is therefore
    // written as <obsTime/>.
    const Element bare = newElement("obsTime", "");
    EXPECT_EQ(bare.text(), std::nullopt);
    EXPECT_EQ(bare.tail(), std::nullopt);
    EXPECT_TRUE(bare.children().empty());

    // Text is kept verbatim, including its spaces, and attributes keep the order in which they
    // were given.
    const Element full = newElement("ades", " 2022 ", {{"version", "2022"}, {"a", "b"}}, "\n");
    EXPECT_EQ(full.text(), " 2022 ");
    EXPECT_EQ(full.tail(), "\n");
    EXPECT_EQ(full.attributes(), (Attributes{{"version", "2022"}, {"a", "b"}}));

    const Element parent = newElement("parent");
    // append does not change the child's tail, so the "\n" is written after </ades> inside
    // <parent>.
    parent.append(full);
    EXPECT_EQ(full.tail(), "\n") << "the tail follows the element into its parent";
    // toXMLString defaults to UTF-8 and adds the XML declaration. It does not indent, so the only
    // line break inside is the tail set above.
    EXPECT_EQ(toXMLString(makeTree(parent)),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<parent><ades version=\"2022\" a=\"b\"> 2022 </ades>\n</parent>\n");
}

TEST(NewElement, RejectsWhatXmlCannotCarry) {
    // Element names must be valid XML names: not empty, no leading digit and no space.
    EXPECT_THROW(newElement(""), XmlError);
    EXPECT_THROW(newElement("1abc"), XmlError);
    EXPECT_THROW(newElement("a b"), XmlError);
    // The string_view has length 3, so the NUL byte is really inside the text and must be refused.
    EXPECT_THROW(newElement("a", std::string_view("x\0y", 3)), XmlError);
    EXPECT_THROW(newElement("a", "bell\a"), XmlError);
    EXPECT_THROW(newElement("a", "\xFF"), XmlError);
    // Attribute names and values pass through the same checks as tags and text.
    EXPECT_THROW(newElement("a", {}, {{"bad name", "v"}}), XmlError);
    EXPECT_THROW(newElement("a", {}, {{"n", "\x01"}}), XmlError);
    // Tab, newline, carriage return and a multi-byte sequence are all accepted in text.
    EXPECT_NO_THROW(newElement("a", "tab\tline\nreturn\r \xE2\x82\xAC"));
    // A {uri}local tag is accepted and kept in that form.
    EXPECT_EQ(newElement("{urn:ades}optical").tag(), "{urn:ades}optical");
}

TEST(MakeElementList, KeepsOrderAndRepeatedTags) {
    // Each pair becomes one element. A repeated tag gives a separate element and keeps its place,
    // and an empty text gives nullopt, as newElement does.
    const std::vector<Element> list = makeElementList({{"name", "A"}, {"name", "B"}, {"x", ""}});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].tag(), "name");
    EXPECT_EQ(list[0].text(), "A");
    EXPECT_EQ(list[1].text(), "B");
    EXPECT_EQ(list[2].text(), std::nullopt);
}

TEST(MakeTree, SharesTheElementInsteadOfCopyingIt) {
    const Element root = newElement("root");
    const ElementTree tree = makeTree(root);
    // The child is appended after makeTree. Seeing it through the tree shows that the tree holds
    // the same element, not a copy.
    root.append(newElement("later"));
    ASSERT_EQ(tree.root().children().size(), 1u);
    EXPECT_TRUE(tree.root() == root);
}

TEST(ElementAppend, MovesWholeTreesAndRefusesSecondParents) {
    const ScratchDirectory scratch;
    const Element target = newElement("target");
    Element parsedChild = newElement("placeholder");
    {
        const ElementTree parsed = readXML(scratch.file("p.xml", "<p><c>kept</c></p>"));
        // The handle is taken before the parsed tree's scope ends. It must stay valid afterwards
        // because its element now lives under target.
        parsedChild = parsed.root().children().front();
        target.append(parsed.root());
    }  // the parsed tree's own handle is gone; its elements live on under target
    EXPECT_EQ(parsedChild.text(), "kept");
    EXPECT_EQ(target.children().front().tag(), "p");

    // parsedChild already has a parent, so appending it elsewhere is refused rather than moved.
    EXPECT_THROW(newElement("other").append(parsedChild), AdesError);
    // Appending an ancestor into its own descendant would make a cycle, so it is refused.
    EXPECT_THROW(parsedChild.append(target), AdesError);
    // Appending an element to itself is refused for the same reason.
    EXPECT_THROW(target.append(target), AdesError);
}

TEST(WriteXML, PrettyPrintsWithTheEncodingNameAsGiven) {
    const ScratchDirectory scratch;
    const Element root = newElement("ades", {}, {{"version", "2022"}});
    const Element block = newElement("obsBlock");
    root.append(block);
    block.append(newElement("mpcCode", "568"));
    block.append(newElement("empty"));
    const auto file = scratch.path() / "out.xml";

    // writeXML indents by two spaces per level and writes childless elements self-closed. The
    // encoding name is written in the declaration exactly as given, here in lower case.
    writeXML(makeTree(root), file, "utf-8");

    EXPECT_EQ(testing::readFile(file),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<ades version=\"2022\">\n"
              "  <obsBlock>\n"
              "    <mpcCode>568</mpcCode>\n"
              "    <empty/>\n"
              "  </obsBlock>\n"
              "</ades>\n");
    // A successful write leaves no out.xml.partial beside the output.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out.xml.partial"));
    // An encoding name the library does not know fails as XmlError.
    EXPECT_THROW(toXMLString(makeTree(root), "no-such-encoding"), XmlError);
    // The missing parent directory is not created, so the write fails as XmlError.
    EXPECT_THROW(writeXML(makeTree(root), scratch.path() / "missing" / "out.xml"), XmlError);
}

TEST(ToXMLString, WritesWhatTheLibrarySerialiserWrites) {
    // The nested chain is 34 levels deep, e0 to e33, with a leaf at the bottom. It checks deep
    // trees against the library output too.
    std::string deep;
    for (int level = 0; level < 34; ++level) {
        deep += "<e" + std::to_string(level) + ">";
    }
    deep += "<leaf/>";
    for (int level = 33; level >= 0; --level) {
        deep += "</e" + std::to_string(level) + ">";
    }
    // The cases cover comments and processing instructions outside the root, mixed content,
    // namespace prefixes and a default namespace, escaped characters in attributes and text, empty
    // CDATA, internal DTD entities and whitespace between elements.
    const std::string documents[] = {
        "<a><b>1</b><c/><b>2</b></a>",
        "<a>x<b>y<c><d/></c></b>z<!--k--><e/></a>",
        "<?pi top?><!--before--><r><!-- inside --><?p data?><e/></r><!--after-->",
        "<p:r xmlns:p=\"urn:p\" xmlns=\"urn:d\" p:at=\"1\" b=\"x\"><p:c/><d/></p:r>",
        "<r a=\"&lt;&amp;&gt;&quot;&#10;&#13;&#9;\xC3\xA9\xE2\x82\xAC'\">&lt;&amp;&gt;\"'&#13;\xC3\xA9 \xE2\x82\xAC \xF0\x9D\x84\x9E</r>",
        "<r><![CDATA[a<]]>b<c/><![CDATA[]]></r>",
        "<!DOCTYPE r [<!ENTITY e \"v\">]><r>&e;<c a=\"x&e;y\"/></r>",
        "<r>\n  <indented>kept as text</indented>\n</r>",
        deep,
    };
    for (const std::string& document : documents) {
        const ElementTree tree = parseXMLText(document);
        // Every document must match the library serialiser in every one of the five encodings,
        // including UTF-16.
        for (const std::string encoding : {"UTF-8", "utf-8", "ISO-8859-1", "ASCII", "UTF-16"}) {
            EXPECT_EQ(toXMLString(tree, encoding), testing::librarySerialisation(tree, encoding))
                << document << " in " << encoding;
        }
    }
    // Namespace URIs are written as they are, quoted with what they do not hold.
    for (const char* tag : {"{urn:\"q\"}r", "{urn:\"'s}r", "{urn:'t}r"}) {
        const ElementTree tree = makeTree(newElement(tag, "x"));
        EXPECT_EQ(toXMLString(tree), testing::librarySerialisation(tree, "UTF-8")) << tag;
    }
    // A subtree is written as a document of its own, with the namespaces declared above it.
    const ElementTree whole = parseXMLText("<r xmlns:p=\"urn:p\"><p:a><p:b>t</p:b></p:a></r>");
    // The subtree's prefix p is declared only on <r>. Its own output must still declare p, as the
    // library does for a subtree.
    const ElementTree subtree = makeTree(whole.root().children().front());
    EXPECT_EQ(toXMLString(subtree), testing::librarySerialisation(subtree, "UTF-8"));
}

// Matches the root r and writes <out> with n set to the number of item children and a copy of the
// first item.
constexpr std::string_view kCopyStylesheet = R"(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:template match="/r"><out n="{count(item)}"><xsl:copy-of select="item[1]"/></out></xsl:template>
</xsl:stylesheet>)";

// Text-output stylesheet: one "line X" plus a newline per item, so there is no result tree.
constexpr std::string_view kTextStylesheet = R"(<xsl:stylesheet version="1.0"
    xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="text"/>
  <xsl:template match="/"><xsl:for-each select="//item">line <xsl:value-of select="."/>
    <xsl:text>&#10;</xsl:text></xsl:for-each></xsl:template>
</xsl:stylesheet>)";

TEST(TransformViaXSLT, GivesTheResultTreeAndItsText) {
    const ElementTree input = parseXMLText("<r><item>a</item><item>b</item></r>");

    // The copy stylesheet gives a result tree: n="2" for the two items, and only the first item is
    // copied.
    const XsltResult tree = transformViaXSLT(input, parseXMLText(kCopyStylesheet));
    ASSERT_TRUE(tree.hasTree());
    EXPECT_EQ(tree.tree().root().tag(), "out");
    EXPECT_EQ(tree.tree().root().get("n"), "2");
    EXPECT_THAT(tree.toString(), HasSubstr("<out n=\"2\"><item>a</item></out>"));

    const XsltResult text = transformViaXSLT(input, parseXMLText(kTextStylesheet));
    EXPECT_FALSE(text.hasTree());
    EXPECT_EQ(text.toString(), "line a\nline b\n");
    // A text result has no tree, so tree() throws XmlError. Use hasTree() first.
    EXPECT_THROW(text.tree(), XmlError);
}

TEST(TransformViaXSLT, WorksOnFilesAndSubtrees) {
    const ScratchDirectory scratch;
    const auto xml = scratch.file("in.xml", "<r><item>a</item></r>");
    const auto xslt = scratch.file("t.xslt", kTextStylesheet);
    // The file variant reads both paths itself and gives the same text as the in-memory path.
    EXPECT_EQ(transformFileViaXSLT(xml, xslt).toString(), "line a\n");

    const ElementTree outer = parseXMLText("<outer><r><item>z</item></r></outer>");
    // The inner tree's root is <r>, so the stylesheet sees only the one nested item, z.
    const ElementTree inner = makeTree(outer.root().children().front());
    EXPECT_EQ(transformViaXSLT(inner, parseXMLText(kTextStylesheet)).toString(), "line z\n");
}

TEST(XMLtoXSLT, RejectsInvalidStylesheets) {
    // The cases are a root that is not a stylesheet, an unparsable XPath expression and an unknown
    // xsl element. Each must fail when compiled.
    const char* invalid[] = {
        "<not-a-stylesheet/>",
        R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
             <xsl:template match="/"><xsl:value-of select="(("/></xsl:template>
           </xsl:stylesheet>)",
        R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
             <xsl:bogus/></xsl:stylesheet>)",
    };
    for (const char* stylesheet : invalid) {
        EXPECT_THROW(XMLtoXSLT(parseXMLText(stylesheet)), XmlError) << stylesheet;
    }
}

TEST(TransformViaXSLT, MayNotWriteFiles) {
    const ScratchDirectory scratch;
    const std::filesystem::path target = scratch.path() / "written.txt";
    // Version 1.1 allows xsl:document, which would write the target file.
    const std::string stylesheet =
        R"(<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
             <xsl:template match="/"><xsl:document href=")" +
        target.string() + R"(" method="text">x</xsl:document></xsl:template>
           </xsl:stylesheet>)";
    // The transform must fail with XmlError instead of writing the file, and the check after it
    // confirms that no file appeared.
    EXPECT_THROW(transformViaXSLT(parseXMLText("<r/>"), parseXMLText(stylesheet)), XmlError);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Accepts a root r holding one or more integer n elements. minOccurs defaults to 1, so <r/> is
// invalid.
constexpr std::string_view kSchema = R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="r"><xs:complexType><xs:sequence>
    <xs:element name="n" type="xs:integer" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)";

TEST(XMLtoSchema, ValidatesAndReportsElementProblemAndLine) {
    const XmlSchema schema = XMLtoSchema(parseXMLText(kSchema));
    EXPECT_TRUE(schema.isValid(parseXMLText("<r><n>1</n><n>2</n></r>")));
    EXPECT_NO_THROW(schema.assertValid(parseXMLText("<r><n>1</n></r>")));

    const std::vector<std::string> errors =
        schema.validationErrors(parseXMLText("<r>\n<n>1</n>\n<n>x</n></r>", "cand.xml"));
    ASSERT_FALSE(errors.empty());
    EXPECT_THAT(errors.front(), HasSubstr("cand.xml:3"));
    EXPECT_THAT(errors.front(), HasSubstr("Element 'n'"));
    EXPECT_THAT(errors.front(), HasSubstr("'x'"));
    // <r/> lacks the required n, so assertValid throws.
    EXPECT_THROW(schema.assertValid(parseXMLText("<r/>")), XmlError);

    // A root that is not xs:schema, and a reference to an undefined type, both fail when compiled.
    EXPECT_THROW(XMLtoSchema(parseXMLText("<notASchema/>")), XmlError);
    EXPECT_THROW(XMLtoSchema(parseXMLText(
                     R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
                          <xs:element name="r" type="undefinedType"/></xs:schema>)")),
                 XmlError);
}

TEST(XMLtoSchemaViaXSLT, CompilesTheTextTheStylesheetWrites) {
    // A text-output stylesheet yields no result tree at all: only its text makes a schema.
    const std::string stylesheet =
        R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
             <xsl:output method="text"/>
             <xsl:template match="/"><![CDATA[)" +
        std::string(kSchema) + R"(]]></xsl:template>
           </xsl:stylesheet>)";
    // The input document is only fed to the stylesheet. The schema comes from the transform's text
    // output.
    const XmlSchema schema =
        XMLtoSchemaViaXSLT(parseXMLText("<anything/>"), parseXMLText(stylesheet));
    EXPECT_TRUE(schema.isValid(parseXMLText("<r><n>5</n></r>")));
    // m is not allowed in r, so the compiled schema rejects it.
    EXPECT_FALSE(schema.isValid(parseXMLText("<r><m>5</m></r>")));
}

}  // namespace
}  // namespace ades
