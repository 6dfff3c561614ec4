// The toolkit's data files derived from the master definition: the four schema stylesheets,
// the finished schema files generated from them, and the documentation stylesheets.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "reference/adesutility/adesutility.hpp"
#include "reference/xml_fixtures.hpp"

namespace ades {
namespace {

using ::testing::HasSubstr;
using testing::readFile;
using testing::sourceDataPaths;

// Checks the XML schemas and the LaTeX documents that XSLT stylesheets derive from the master
// definition. The fixture compiles each schema stylesheet against the master once into a static
// map keyed by name. Tests validate the fixture submission, or copies of it with one text
// replacement made by submissionWith, against those schemas, and contrast "submit"/"submithuman"
// with "general"/"generalhuman" to pin which content only the general pair accepts. Other tests
// regenerate the checked-in schema files and compare them byte for byte, run corpus files when the
// corpus is present, and check the rendered LaTeX with expectWellFormedLatex and occurrences.
class Schemas : public ::testing::Test {
protected:
    // The four generated schemas by name, compiled once for all tests.
    static const std::map<std::string, XmlSchema>& generated() {
        // A function-local static is built on the first call only, so every test shares the same
        // compiled schemas, and a read or compile failure surfaces in whichever test calls first.
        static const std::map<std::string, XmlSchema> schemas = [] {
            const AdesDataPaths paths = sourceDataPaths();
            const ElementTree master = readXML(paths.adesmaster());
            std::map<std::string, XmlSchema> compiled;
            for (const auto& [name, stylesheet] : paths.schemaxslts()) {
                // Each stylesheet is applied to the one parsed master; emplace keeps the first
                // schema if two entries share a name.
                compiled.emplace(name, XMLtoSchemaViaXSLT(master, readXML(stylesheet)));
            }
            return compiled;
        }();
        return schemas;
    }

    static std::string submission() {
        return readFile(testing::fixturePath("submission.xml"));
    }

    // The submission with the first occurrence of `from` replaced by `to`.
    static std::string submissionWith(const std::string& from, const std::string& to) {
        std::string text = submission();
        const std::size_t position = text.find(from);
        // EXPECT rather than ASSERT because gtest's ASSERT macros need a void function; a missing
        // `from` records a failure and returns the submission unchanged.
        EXPECT_NE(position, std::string::npos) << from;
        if (position != std::string::npos) {
            text.replace(position, from.size(), to);
        }
        return text;
    }

    static bool valid(const std::string& schema, const std::string& document) {
        // at() throws std::out_of_range for a schema name that was not generated, so a mistyped
        // name fails the test loudly instead of validating against nothing.
        return generated().at(schema).isValid(parseXMLText(document, "candidate.xml"));
    }
};

TEST_F(Schemas, TypicalSubmissionValidatesAgainstAllFour) {
    // Pins the count first so the loop below cannot pass with no schemas compiled.
    ASSERT_EQ(generated().size(), 4u);
    for (const auto& [name, schema] : generated()) {
        const std::vector<std::string> errors =
            schema.validationErrors(readXML(testing::fixturePath("submission.xml")));
        // Only the first error is printed, guarded so front() is never called on an empty vector.
        EXPECT_TRUE(errors.empty()) << name << ": " << (errors.empty() ? "" : errors.front());
    }
}

TEST_F(Schemas, PrecisionsAreForGeneralUseOnly) {
    const std::string withPrecRA =
        submissionWith("<band>G</band>", "<band>G</band>\n<precRA>0.001</precRA>");
    EXPECT_FALSE(valid("submit", withPrecRA));
    EXPECT_FALSE(valid("submithuman", withPrecRA));
    EXPECT_TRUE(valid("general", withPrecRA));
    EXPECT_TRUE(valid("generalhuman", withPrecRA));
}

TEST_F(Schemas, ObservationWithoutTimeFailsEverywhereWithTheLine) {
    const std::string withoutTime =
        submissionWith("<obsTime>2024-03-01T01:02:03.456Z</obsTime>", "");
    for (const auto& [name, schema] : generated()) {
        const std::vector<std::string> errors =
            schema.validationErrors(parseXMLText(withoutTime, "candidate.xml"));
        ASSERT_FALSE(errors.empty()) << name;
        EXPECT_THAT(errors.front(), HasSubstr("candidate.xml:37")) << name;
        EXPECT_THAT(errors.front(), HasSubstr("Element 'ra'")) << name;
    }
}

TEST_F(Schemas, SubmitIsStrictAndGeneralWide) {
    struct Case {
        const char* what;
        std::string from;
        std::string to;
        bool submit;
        bool general;
    };
    const std::string permID = "<permID>433</permID>";
    const std::string ra = "<ra>123.456789</ra>";
    const std::string band = "<band>G</band>";
    // Each case replaces the first occurrence of `from` with `to`; `submit` is the expected result
    // for both submit schemas and `general` for both general ones. For example, "historical mode"
    // turns CCD into PHo: submit expects false and general expects true.
    const Case cases[] = {
        {"context in another order", "<observatory>", "<fundingSource>Nobody</fundingSource>\n<observatory>", true, true},
        {"version 2017", "version=\"2022\"", "version=\"2017\"", true, true},
        {"unknown version", "version=\"2022\"", "version=\"2020\"", false, false},
        {"identifiers out of order", permID, "<trkSub>X1</trkSub>" + permID, false, false},
        {"no identifier", permID, "", false, false},
        {"archive identifier", "<mode>CCD</mode>", "<obsID>abc</obsID><mode>CCD</mode>", false, true},
        {"historical mode", "<mode>CCD</mode>", "<mode>PHo</mode>", false, true},
        {"unknown mode", "<mode>CCD</mode>", "<mode>XYZ</mode>", false, false},
        {"mode after station", "<mode>CCD</mode>\n        <stn>I41</stn>", "<stn>I41</stn><mode>CCD</mode>", false, false},
        {"time without Z", "01:02:03.456Z", "01:02:03.456", false, false},
        {"right ascension of 360", ra, "<ra>360</ra>", false, false},
        {"declination without right ascension", ra, "", false, false},
        {"occultation star and offsets", ra + "\n        <dec>-12.345678</dec>",
         "<raStar>1.5</raStar><decStar>2.5</decStar><deltaRA>0.1</deltaRA><deltaDec>-0.2</deltaDec>", true, true},
        {"object and star position", "<dec>-12.345678</dec>", "<dec>-12.345678</dec><raStar>1</raStar><decStar>2</decStar>", true, true},
        {"unpaired offset", "<dec>-12.345678</dec>", "<dec>-12.345678</dec><deltaRA>1</deltaRA>", false, false},
        {"no catalogue", "<astCat>Gaia3</astCat>", "", false, true},
        {"catalogue not in the list", "<astCat>Gaia3</astCat>", "<astCat>Gaia9</astCat>", false, true},
        {"magnitude without band", band, "", false, true},
        {"deprecated", band, band + "<deprecated>X</deprecated>", false, true},
        {"original format", band, band + "<ref>MPS  1726996</ref><subFmt>M92</subFmt>", false, true},
        {"free local content", band, band + "<localUse><any a=\"1\">x<y/></any></localUse>", true, true},
        {"roving station", "<stn>I41</stn>", "<stn>247</stn><sys>WGS84</sys><ctr>399</ctr><pos1>10.5</pos1><pos2>45.25</pos2><pos3>120</pos3>", true, true},
        {"half a position vector", "<stn>I41</stn>", "<stn>247</stn><sys>WGS84</sys><pos1>10.5</pos1>", false, false},
        {"telescope without detector", "<detector>CCD</detector>", "", false, true},
        {"two observatories", "</observatory>", "</observatory><observatory><mpcCode>568</mpcCode></observatory>", false, false},
    };
    for (const Case& c : cases) {
        const std::string document = submissionWith(c.from, c.to);
        // The human-readable variant of each schema is held to the same verdict as its plain twin.
        EXPECT_EQ(valid("submit", document), c.submit) << c.what;
        EXPECT_EQ(valid("submithuman", document), c.submit) << c.what;
        EXPECT_EQ(valid("general", document), c.general) << c.what;
        EXPECT_EQ(valid("generalhuman", document), c.general) << c.what;
    }
}

TEST_F(Schemas, BlockWithoutContextIsGeneralOnly) {
    std::string document = submission();
    const std::size_t start = document.find("<obsContext>");
    const std::string end = "</obsContext>";
    // Erases from the start of <obsContext> through the end of </obsContext>; the length is end
    // position plus 13 characters minus start, leaving the observations in a block with no
    // context.
    document.erase(start, document.find(end) + end.size() - start);
    EXPECT_FALSE(valid("submit", document));
    EXPECT_TRUE(valid("general", document));
}

TEST_F(Schemas, RadarAndLooseObservationsInTheGeneralSchema) {
    // Two radar observations sit straight under the root, one with a Doppler measurement and one
    // with a delay, and no context block.
    const std::string radar = R"(<ades version="2017">
      <radar><permID>101955</permID><trx>253</trx><rcv>253</rcv>
        <obsTime>2011-09-28T09:00:00Z</obsTime><doppler>-12.345</doppler>
        <rmsDoppler>0.25</rmsDoppler><com>1</com><frq>8560</frq><ref>P2011</ref></radar>
      <radar><provID>2005 YU55</provID><trx>251</trx><rcv>251</rcv>
        <obsTime>2011-11-08T00:00:00Z</obsTime><delay>12.3456789</delay>
        <com>0</com><frq>2380</frq></radar>
    </ades>)";
    EXPECT_TRUE(valid("general", radar));
    EXPECT_FALSE(valid("submit", radar)) << "a submission holds blocks with a context";

    std::string noMeasurement = radar;
    // The erased length is that of the exact Doppler text including its newline and eight spaces,
    // so it must match the literal's indentation; what remains is a radar block with neither
    // doppler nor delay.
    noMeasurement.replace(noMeasurement.find("<doppler>"), std::string("<doppler>-12.345</doppler>\n        <rmsDoppler>0.25</rmsDoppler>").size(), "");
    EXPECT_FALSE(valid("general", noMeasurement));
}

TEST_F(Schemas, CheckedInSchemaFilesAreWhatTheStylesheetsWrite) {
    const AdesDataPaths paths = sourceDataPaths();
    const ElementTree master = readXML(paths.adesmaster());
    for (const std::string name : {"submit", "general"}) {
        const auto stylesheet = paths.xsdpath() / (name + "xsd.xslt");
        // The stylesheet output is turned into text so it can be compared byte for byte with the
        // file on disk.
        const std::string written = transformViaXSLT(master, readXML(stylesheet)).toString();
        EXPECT_EQ(readFile(paths.schemaFile(name)), written)
            << name << ".xsd is out of date: run scripts/generate-xsd";
        // The checked-in file itself is then compiled and must accept the fixture submission.
        const XmlSchema schema = XMLtoSchema(readXML(paths.schemaFile(name)));
        EXPECT_TRUE(schema.isValid(readXML(testing::fixturePath("submission.xml")))) << name;
    }
}

TEST_F(Schemas, RealFilesFromOtherSoftware) {
    const auto sample = testing::corpusPath("digest2/sample.xml");
    // Without the shared corpus the test is skipped rather than failed.
    if (!std::filesystem::exists(sample)) {
        GTEST_SKIP() << "the shared corpus is not present";
    }
    // Archive-style files: observations straight under the root, or a block without context.
    for (const char* name : {"digest2/sample.xml", "digest2/sample1.xml"}) {
        const ElementTree document = readXML(testing::corpusPath(name));
        EXPECT_TRUE(generated().at("general").isValid(document)) << name;
        EXPECT_FALSE(generated().at("submit").isValid(document)) << name;
    }
    // Its identifiers come in the wrong order (trkSub before provID).
    const std::vector<std::string> errors = generated().at("general").validationErrors(
        readXML(testing::corpusPath("NEOs.jl/satellite.xml")));
    ASSERT_FALSE(errors.empty());
    // The general schema must reject this file, and its first error must name provID, the
    // identifier out of place.
    EXPECT_THAT(errors.front(), HasSubstr("Element 'provID'"));
}

// Braces balance once escaped ones are skipped, and no special character is left bare.
void expectWellFormedLatex(const std::string& text, const std::string& name) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A backslash skips the following character, so \{, \} and \_ count neither as braces nor
        // as bare specials; for "a\_b{c}" the depth goes 1 then 0 and nothing is reported.
        if (c == '\\') {
            ++i;  // the escaped character or the first letter of a command
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
            // ASSERT returns from this void helper at the first closing brace with no opener, so
            // later positions are not reported.
            ASSERT_GE(depth, 0) << name << " at " << i;
        } else {
            // The ampersand is not in this list because table cells use it as a column separator.
            EXPECT_EQ(std::string("_%$#^~").find(c), std::string::npos)
                << name << ": bare '" << c << "' at " << i;
        }
    }
    EXPECT_EQ(depth, 0) << name;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // Searching resumes one character after each hit, so matches may overlap: "aaa" holds "aa"
    // twice.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(DocumentationStylesheets, RenderTheMasterDefinitionAsLatex) {
    const AdesDataPaths paths = sourceDataPaths();
    const ElementTree master = readXML(paths.adesmaster());
    std::map<std::string, std::string> rendered;
    for (const auto& [name, stylesheet] : paths.latexxslt()) {
        rendered[name] = transformViaXSLT(master, readXML(stylesheet)).toString();
        expectWellFormedLatex(rendered[name], name);
        // Equal begin and end counts of longtable catch a table left open or closed twice.
        EXPECT_EQ(occurrences(rendered[name], "\\begin{longtable}"),
                  occurrences(rendered[name], "\\end{longtable}"))
            << name;
    }
    const std::string& document = rendered.at("docades");
    // rfind with position 0 finds the prefix only at the very start, so this holds only if the
    // document begins with \documentclass.
    EXPECT_EQ(document.rfind("\\documentclass", 0), 0u);
    EXPECT_THAT(document, ::testing::EndsWith("\\end{document}\n"));
    for (const char* table : {"docelementstable", "docsimpletypestable", "docgrouptypestable"}) {
        // Each table stylesheet's output must appear verbatim inside the full document.
        EXPECT_THAT(document, HasSubstr(rendered.at(table))) << table;
    }
    for (const char* name : {"permID", "obsTime", "precRA", "mpcCode", "catalogType"}) {
        EXPECT_THAT(rendered.at("docelementstable") + rendered.at("docsimpletypestable"),
                    HasSubstr(std::string(name) + " &")) << name;
    }
    EXPECT_THAT(rendered.at("docgrouptypestable"), HasSubstr("precRA & -- & O & 1 &"));
    // The underscore must reach the LaTeX escaped as \_.
    EXPECT_THAT(rendered.at("docsimpletypestable"), HasSubstr("PS1\\_DR1"));
}

}  // namespace
}  // namespace ades
