/*
 * Tests the ADES table machinery. parseAdesTableLines turns a line-based table text of "top",
 * "element", "open"/"close" and "psv" lines into, for each element, an ordered list of allowed
 * children, a list of required children and a PSV column layout. readAdesTables builds the same
 * tables from the data files that AdesDataPaths names, and getAdesTables hands out one shared copy
 * for the process. makeADESElement uses the tables to order and check the children of a new
 * element. Hand-written table text pins the parsing rules, while the MasterTables fixture checks
 * the real tables read from the source data.
 */
#include "reference/adesutility/adesutility.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/xml_fixtures.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::ScratchDirectory;
using testing::sourceDataPaths;

// Each part is followed by '\n', so {"a", "b"} gives "a\nb\n" and the last table line ends the
// same way as every other.
std::string lines(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (const std::string_view part : parts) {
        text += part;
        text += '\n';
    }
    return text;
}

// Inside a group opened as a required choice, a required element stays required. obsTime is
// therefore listed in both dictionaries, while the optional permID appears only in the allowed
// list.
TEST(ParseAdesTableLines, RequiredChoiceKeepsRequiredElementsListed) {
    const AdesTables tables = parseAdesTableLines(
        lines({"top optical", "element permID x optional", "open choice x required",
               "element obsTime x required", "close", "element ra x required"}));
    EXPECT_THAT(tables.allowedElementDict.at("optical"), ElementsAre("permID", "obsTime", "ra"));
    EXPECT_THAT(tables.requiredElementDict.at("optical"), ElementsAre("obsTime", "ra"));
}

TEST(ParseAdesTableLines, OtherGroupsHideTheirElementsFromTheRequiredList) {
    // A required sequence and an optional choice both keep their inner required element out of the
    // required list, so only ra, which lies outside the group, is left there.
    for (const char* open : {"open sequence x required", "open choice x optional"}) {
        const AdesTables tables = parseAdesTableLines(
            lines({"top optical", "element permID x optional", open,
                   "element obsTime x required", "close", "element ra x required"}));
        EXPECT_THAT(tables.requiredElementDict.at("optical"), ElementsAre("ra")) << open;
    }
}

// Repeating a name moves it to its latest position instead of listing it twice. So a, b, a becomes
// b, a, and the required c, d, c becomes d, c.
TEST(ParseAdesTableLines, RepeatedNamesKeepTheirLastPosition) {
    const AdesTables tables = parseAdesTableLines(
        lines({"top t", "element a x optional", "element b x optional", "element a x optional",
               "element c x required", "element d x required", "element c x required"}));
    EXPECT_THAT(tables.allowedElementDict.at("t"), ElementsAre("b", "a", "d", "c"));
    EXPECT_THAT(tables.requiredElementDict.at("t"), ElementsAre("d", "c"));
}

// Blank lines and a line with an unknown first word ("comment") are skipped. The second "top t"
// discards the required a from the first t block. "top u" with no elements still creates an empty
// entry for u. The unmatched "close" is accepted without error.
TEST(ParseAdesTableLines, SecondTopStartsAfreshAndUnknownLinesAreIgnored) {
    const AdesTables tables = parseAdesTableLines(
        "\n\ntop t\nelement a x required\ncomment anything here\ntop u\ntop t\nelement b x optional\n"
        "close\nelement c x required");
    EXPECT_THAT(tables.allowedElementDict.at("t"), ElementsAre("b", "c"));
    EXPECT_THAT(tables.requiredElementDict.at("t"), ElementsAre("c"));
    EXPECT_TRUE(tables.allowedElementDict.at("u").empty());
}

// Words are counted from zero as in the error messages: record type is word 2, column name word 4,
// width word 6, justification word 8, decimal word 10. psv lines may appear before or after "top",
// and each record type keeps its columns in file order.
TEST(ParseAdesTableLines, ReadsPsvColumnsInOrder) {
    const AdesTables tables = parseAdesTableLines(
        lines({"psv x optical x permID x 7 x L x 0", "top optical",
               "psv x optical x ra x 11 x D x 4", "psv x radar x delay x 16 x D x 6"}));
    EXPECT_THAT(tables.psvFormatDict.at("optical"),
                ElementsAre(PsvColumn{"permID", 7, "L", 0}, PsvColumn{"ra", 11, "D", 4}));
    EXPECT_THAT(tables.psvFormatDict.at("radar"), ElementsAre(PsvColumn{"delay", 16, "D", 6}));
}

// Lines are counted from 1 and words from 0. "top" alone lacks word 1, the name. "element b" lacks
// word 3, the required/optional flag. A psv line without its decimal lacks word 10. Width and
// decimal must both parse as whole numbers.
TEST(ParseAdesTableLines, RejectsMalformedLines) {
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"top a\n   \t\n", "line 2 holds only white space"},
        {"element a x required\n", "line 1 comes before any 'top' line"},
        {"top\n", "line 1 lacks word 1"},
        {"top a\nelement b\n", "line 2 lacks word 3"},
        {"top a\nopen choice x\n", "line 2 lacks word 3"},
        {"psv x optical x permID x 7 x L x\n", "line 1 lacks word 10"},
        {"psv x optical x permID x seven x L x 0\n", "has a width 'seven' that is not a whole number"},
        {"psv x optical x permID x 7 x L x 0.5\n", "has a decimal column '0.5' that is not a whole"},
    };
    // Each case must throw AdesError. Acceptance is recorded as a failure, and any other exception
    // type escapes the loop and fails the test.
    for (const Case& c : cases) {
        try {
            parseAdesTableLines(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const AdesError& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.message)) << c.text;
        }
    }
}

// Fixture over the real master tables, with lookup helpers and an ordered-subsequence check.
class MasterTables : public ::testing::Test {
protected:
    static const AdesTables& tables() {
        // The function-local static reads the source data once, on first use, and keeps the shared
        // pointer alive for the whole run. Every test in the fixture therefore sees the same
        // tables without reading them again.
        static const std::shared_ptr<const AdesTables> shared = readAdesTables(sourceDataPaths());
        return *shared;
    }
    // at throws std::out_of_range for a name that is not a key, so a missing element fails the
    // test instead of yielding an empty list.
    static const ElementNames& allowed(const std::string& name) {
        return tables().allowedElementDict.at(name);
    }
    static const ElementNames& required(const std::string& name) {
        return tables().requiredElementDict.at(name);
    }
    // True when `names` holds `expected` in this relative order.
    static bool inOrder(const ElementNames& names, const ElementNames& expected) {
        // For example, names {a, x, b} holds expected {a, b} in order, but not {b, a}. Other names
        // may sit between the expected ones.
        auto position = names.begin();
        for (const std::string& name : expected) {
            // The search resumes at the previous match itself, not after it, so an expected name
            // given twice in a row matches the same entry.
            position = std::find(position, names.end(), name);
            if (position == names.end()) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(MasterTables, OpticalFollowsTheStandardOrder) {
    const ElementNames expected = {
        "permID", "provID", "artSat", "trkSub", "obsID", "trkID", "mode", "stn", "sys", "ctr",
        "pos1", "pos2", "pos3", "posCov11", "posCov33", "prog", "obsTime", "rmsTime", "ra",
        "dec", "raStar", "decStar", "obsCenter", "deltaRA", "deltaDec", "dist", "pa", "rmsRA",
        "rmsDec", "rmsCorr", "astCat", "mag", "rmsMag", "band", "photCat", "photAp", "nucMag",
        "logSNR", "seeing", "exp", "rmsFit", "nStars", "ref", "disc", "subFmt", "subFrm",
        "precTime", "precRA", "precDec", "uncTime", "notes", "remarks", "deprecated",
        "localUse"};
    // Only the relative order is checked here; the set-size check below proves the list holds no
    // name twice.
    EXPECT_TRUE(inOrder(allowed("optical"), expected));
    const ElementNames& optical = allowed("optical");
    EXPECT_EQ(std::set<std::string>(optical.begin(), optical.end()).size(), optical.size());
    // Exactly these three, in this order, are required for an optical record; everything else in
    // the list is optional.
    EXPECT_THAT(required("optical"), ElementsAre("mode", "stn", "obsTime"));
}

TEST_F(MasterTables, RadarAndTheBlockStructure) {
    EXPECT_TRUE(inOrder(allowed("radar"), {"permID", "provID", "trkSub", "trx", "rcv", "obsTime",
                                           "delay", "rmsDelay", "doppler", "rmsDoppler", "com",
                                           "frq", "ref", "notes", "remarks"}));
    EXPECT_THAT(required("radar"), ElementsAre("trx", "rcv", "obsTime", "com", "frq"));
    // The root allows exactly these three children in this order, and obsBlock requires only
    // obsData.
    EXPECT_THAT(allowed("ades"), ElementsAre("obsBlock", "optical", "radar"));
    EXPECT_THAT(allowed("obsBlock"), ElementsAre("obsContext", "obsData"));
    EXPECT_THAT(required("obsBlock"), ElementsAre("obsData"));
    EXPECT_THAT(allowed("obsData"), ElementsAre("optical", "radar"));
    EXPECT_THAT(required("observatory"), ElementsAre("mpcCode"));
    EXPECT_THAT(required("comment"), ElementsAre("line"));
}

// Every child of ades must be a key in both dictionaries, because recordTypeOf and makeADESElement
// look them up with at. Every obsContext item needs an allowed entry too.
TEST_F(MasterTables, EveryLookedUpNameIsAKey) {
    for (const std::string& child : allowed("ades")) {
        EXPECT_TRUE(tables().allowedElementDict.count(child)) << child;
        EXPECT_TRUE(tables().requiredElementDict.count(child)) << child;
    }
    for (const std::string& item : allowed("obsContext")) {
        EXPECT_TRUE(tables().allowedElementDict.count(item)) << item;
    }
    EXPECT_THAT(allowed("obsContext"),
                ::testing::IsSupersetOf({"observatory", "submitter", "observers", "measurers",
                                         "telescope", "comment"}));
}

// Each column must name an allowed element of its record type; inOrder with a single name is a
// plain membership test. The justification must be a substring of "LRCD", the width must not be
// negative, and the decimal count must be positive exactly when the justification is "D".
TEST_F(MasterTables, PsvLayoutsEndWithRemarksAndNameAllowedElements) {
    for (const char* kind : {"optical", "radar"}) {
        const std::vector<PsvColumn>& columns = tables().psvFormatDict.at(kind);
        ASSERT_FALSE(columns.empty()) << kind;
        EXPECT_EQ(columns.back().name, "remarks") << kind;
        for (const PsvColumn& column : columns) {
            EXPECT_TRUE(inOrder(allowed(kind), {column.name})) << kind << " " << column.name;
            EXPECT_THAT(std::string("LRCD"), HasSubstr(column.justification));
            EXPECT_GE(column.width, 0);
            EXPECT_EQ(column.decimal > 0, column.justification == "D") << column.name;
        }
    }
    // Matches the first column written by hand in ReadsPsvColumnsInOrder.
    EXPECT_EQ(tables().psvFormatDict.at("optical").front(), (PsvColumn{"permID", 7, "L", 0}));
}

// The record type that a PSV column row names: the last child of ades, in table order, that
// allows every column and whose required sub-elements are all among the columns.
std::string recordTypeOf(const AdesTables& tables, const ElementNames& columns) {
    std::string match;
    // Types are tried in the table order of ades's children. A later fit overwrites an earlier
    // one, and the result stays empty when no type fits.
    for (const std::string& type : tables.allowedElementDict.at("ades")) {
        const ElementNames& allowedHere = tables.allowedElementDict.at(type);
        const ElementNames& requiredHere = tables.requiredElementDict.at(type);
        const auto contains = [](const ElementNames& names, const std::string& name) {
            return std::find(names.begin(), names.end(), name) != names.end();
        };
        // Worked example: for columns permID, trx, rcv, obsTime, delay, com, frq, optical fails
        // because trx is not allowed there and mode is missing. obsBlock fails because none of the
        // columns is allowed in it. radar allows all the columns and finds all five of its
        // required names.
        if (std::all_of(columns.begin(), columns.end(),
                        [&](const std::string& c) { return contains(allowedHere, c); }) &&
            std::all_of(requiredHere.begin(), requiredHere.end(),
                        [&](const std::string& r) { return contains(columns, r); })) {
            match = type;
        }
    }
    return match;
}

TEST_F(MasterTables, ColumnRowsOfRealPsvFilesNameTheirRecordType) {
    const char* files[] = {"neoexchange/psv2017_K93_discovery.psv",
                           "neoexchange/psv2017_table_only_with_rms.psv",
                           "adam_core/sample_ades.psv",
                           "adam_core/psv2022_extra_columns_raStar_decStar.psv"};
    // The whole test is skipped when the first corpus file is absent, so a checkout without the
    // shared corpus still passes.
    if (!std::filesystem::exists(testing::corpusPath(files[0]))) {
        GTEST_SKIP() << "the shared corpus is not present";
    }
    int rows = 0;
    for (const char* file : files) {
        std::istringstream lines(testing::readFile(testing::corpusPath(file)));
        for (std::string line; std::getline(lines, line);) {
            // Only lines that begin with a letter count as column rows. The cast to unsigned char
            // keeps std::isalpha defined for bytes above 127.
            if (line.empty() || line[0] == '#' || line[0] == '!' ||
                !std::isalpha(static_cast<unsigned char>(line[0]))) {
                continue;
            }
            ElementNames columns;
            std::istringstream fields(line);
            // Splitting on '|' and trimming each field lets padded headers such as " permID "
            // compare equal to the table names.
            for (std::string field; std::getline(fields, field, '|');) {
                columns.emplace_back(vantiro::text::trim(field));
            }
            EXPECT_EQ(recordTypeOf(tables(), columns), "optical") << file << ": " << line;
            ++rows;
        }
    }
    // Requiring at least six header rows across the four files guards against the filter silently
    // skipping every line.
    EXPECT_GE(rows, 6);
    EXPECT_EQ(recordTypeOf(tables(), {"permID", "trx", "rcv", "obsTime", "delay", "com", "frq"}),
              "radar");
}

// The calls run in three stages. With an empty directory the data files are missing, which gives
// XmlError. An empty master with a stylesheet that is not XSLT also gives XmlError. A valid
// stylesheet whose text output is "element early x required" gives AdesError, because that element
// comes before any "top" line.
TEST(ReadAdesTables, FailsOnMissingOrBrokenDataFiles) {
    const ScratchDirectory scratch;
    const AdesDataPaths paths{scratch.path()};
    EXPECT_THROW(readAdesTables(paths), XmlError);

    std::filesystem::create_directories(paths.xmlpath());
    std::filesystem::create_directories(paths.adestablexslt().parent_path());
    testing::writeFile(paths.adesmaster(), "<adesMaster/>");
    testing::writeFile(paths.adestablexslt(), "<not-xslt/>");
    EXPECT_THROW(readAdesTables(paths), XmlError);

    testing::writeFile(paths.adestablexslt(),
                       R"(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
                            <xsl:output method="text"/>
                            <xsl:template match="/">element early x required</xsl:template>
                          </xsl:stylesheet>)");
    EXPECT_THROW(readAdesTables(paths), AdesError);
}

// Every path is derived from the data directory. schemaxslts returns four name and path pairs in a
// fixed order, starting with "submit".
TEST(AdesDataPaths, NamesTheDataFiles) {
    const AdesDataPaths paths{"data"};
    EXPECT_EQ(paths.adesmaster(), std::filesystem::path("data/xml/adesmaster.xml"));
    EXPECT_EQ(paths.adestablexslt(), std::filesystem::path("data/xslt/util/tableades.xslt"));
    EXPECT_EQ(paths.xsdpath(), std::filesystem::path("data/xslt/xsd"));
    const NamedPaths schemas = paths.schemaxslts();
    ASSERT_EQ(schemas.size(), 4u);
    EXPECT_EQ(schemas[0], (std::pair<std::string, std::filesystem::path>(
                              "submit", "data/xslt/xsd/submitxsd.xslt")));
    EXPECT_EQ(schemas[1].first, "submithuman");
    EXPECT_EQ(schemas[2].first, "general");
    EXPECT_EQ(schemas[3].second, std::filesystem::path("data/xslt/xsd/generalhumanxsd.xslt"));
    EXPECT_EQ(adesDataPaths("elsewhere").dataDirectory, std::filesystem::path("elsewhere"));
}

// Both calls return the same object, and its contents equal a fresh read of the source data.
TEST(GetAdesTables, IsBuiltOnceAndShared) {
    const AdesTables& first = getAdesTables();
    EXPECT_EQ(&first, &getAdesTables());
    EXPECT_EQ(first.allowedElementDict.at("optical"),
              readAdesTables(sourceDataPaths())->allowedElementDict.at("optical"));
}

// Children come out in table order, not input order. The two "mode" entries collapse to one, and
// the later value, CCD, is the one kept.
TEST(MakeADESElement, OrdersChildrenByTheTable) {
    const AdesTables tables = parseAdesTableLines(
        lines({"top optical", "element permID x optional", "element mode x required",
               "element stn x required", "element obsTime x required"}));
    const Element optical = makeADESElement(
        "optical", makeElementList({{"obsTime", "2024-01-01T00:00:00Z"}, {"stn", "568"},
                                    {"mode", "XXX"}, {"mode", "CCD"}, {"permID", "433"}}),
        tables);
    std::vector<std::string> order;
    for (const Element& child : optical.children()) {
        order.push_back(getElementTagText(child).tag + "=" + getElementTagText(child).text);
    }
    EXPECT_THAT(order, ElementsAre("permID=433", "mode=CCD", "stn=568",
                                   "obsTime=2024-01-01T00:00:00Z"));
}

// Unknown names are reported as extra, and missing required names are listed in table order. The
// messages are compared byte for byte, spacing included. An unknown parent tag throws
// std::out_of_range from the dictionary lookup.
TEST(MakeADESElement, ReportsExtraMissingAndUnknown) {
    const AdesTables tables = parseAdesTableLines(
        lines({"top optical", "element permID x optional", "element mode x required",
               "element stn x required"}));
    try {
        makeADESElement("optical", makeElementList({{"mode", "CCD"}, {"stn", "1"}, {"zz", "2"}}),
                        tables);
        ADD_FAILURE();
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), "tag optical has extra elements{'zz'}");
    }
    try {
        makeADESElement("optical", makeElementList({{"permID", "433"}}), tables);
        ADD_FAILURE();
    } catch (const AdesError& error) {
        EXPECT_STREQ(error.what(), "tag optical is missing required elements {'mode', 'stn'}");
    }
    EXPECT_THROW(makeADESElement("nosuch", {}, tables), std::out_of_range);
}

// Without a tables argument the process tables are used. obsContext is moved ahead of obsData, and
// a block lacking the required obsData throws.
TEST(MakeADESElement, UsesTheProcessTablesByDefault) {
    const Element block = makeADESElement(
        "obsBlock", {newElement("obsData"), newElement("obsContext")});
    ASSERT_EQ(block.children().size(), 2u);
    EXPECT_EQ(block.children()[0].tag(), "obsContext");
    EXPECT_THROW(makeADESElement("obsBlock", {newElement("obsContext")}), AdesError);
}

}  // namespace
}  // namespace ades
