// The one XML writer: its layout, its escaping and what it finds XML cannot carry.

#include "text/xml_writer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "text/xml_escape.hpp"

namespace vantiro::text {
namespace {

// Collects every piece the writer hands to its sink into one string; finish closes the elements
// still open, which is why the cases below never end their root.
std::string written(const std::function<void(XmlWriter&)>& write) {
    std::string out;
    XmlWriter writer([&out](std::string_view piece) { out += piece; });
    write(writer);
    writer.finish();
    return out;
}

TEST(XmlWriter, LaysOutOneElementPerLine) {
    struct Case {
        const char* name;
        std::function<void(XmlWriter&)> write;
        const char* expected;
    };
    const Case cases[] = {
        {"declaration and an empty root",
         [](XmlWriter& w) {
             w.declaration("latin-1");
             // A root with no content is written self-closed.
             w.start("ades");
         },
         "<?xml version=\"1.0\" encoding=\"latin-1\"?>\n<ades/>\n"},
        {"nested, text-only and empty elements",
         [](XmlWriter& w) {
             w.start("ades");
             w.attribute("version", "2022");
             w.start("obsBlock");
             w.element("mpcCode", "568");
             w.element("empty");
             // Only obsBlock is ended here; finish closes ades.
             w.end();
         },
         "<ades version=\"2022\">\n  <obsBlock>\n    <mpcCode>568</mpcCode>\n    <empty/>\n  </obsBlock>\n</ades>\n"},
        {"an element with text keeps its children on its line, down to the last descendant",
         [](XmlWriter& w) {
             w.start("a");
             w.start("b");
             // Text makes b mixed, so c and d, though started later, are written on b's line
             // without indentation.
             w.text("t");
             w.start("c");
             w.element("d");
             w.end();
             w.end();
             w.element("e");
         },
         "<a>\n  <b>t<c><d/></c></b>\n  <e/>\n</a>\n"},
        {"a mixed element from the start",
         [](XmlWriter& w) {
             // The second argument makes a mixed from the start, so even its first child stays on
             // its line.
             w.start("a", true);
             w.element("b");
             w.inline_markup("&e;");
         },
         "<a><b/>&e;</a>\n"},
        {"an empty text is content",
         [](XmlWriter& w) {
             w.start("a");
             // An empty text still counts as content, giving <a></a> instead of <a/>.
             w.text("");
         },
         "<a></a>\n"},
        {"markup stands where a child would",
         [](XmlWriter& w) {
             w.markup("<!--top-->");
             w.start("a");
             // attribute_markup and markup are written as given, without escaping.
             w.attribute_markup("xmlns:p='urn:\"p\"'");
             w.markup("<?pi x?>");
             w.end();
         },
         "<!--top-->\n<a xmlns:p='urn:\"p\"'>\n  <?pi x?>\n</a>\n"},
        {"escapes texts and attribute values",
         [](XmlWriter& w) {
             w.start("a");
             w.attribute("v", "<&>\"\n\r\t'");
             // Attribute values escape the newline, CR and tab as character references and the
             // double quote as &quot;. Text escapes only <, &, > and CR. The apostrophe stays as
             // it is in both.
             w.text("<&>\"\n\r\t'");
         },
         "<a v=\"&lt;&amp;&gt;&quot;&#10;&#13;&#9;'\">&lt;&amp;&gt;\"\n&#13;\t'</a>\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.write), c.expected) << c.name;
    }
}

// Indentation is two spaces per level, up to 30 levels: level 29 gets 58 spaces, levels 30 to 32
// all get 60, and no line gets 62.
TEST(XmlWriter, IndentsAtMostThirtyLevels) {
    const std::string out = written([](XmlWriter& w) {
        for (int level = 0; level < 33; ++level) {
            w.start("e");
        }
    });
    EXPECT_NE(out.find("\n" + std::string(58, ' ') + "<e>\n"), std::string::npos);
    EXPECT_EQ(out.find(std::string(62, ' ')), std::string::npos);
    EXPECT_NE(out.find("\n" + std::string(60, ' ') + "<e/>\n" + std::string(60, ' ') + "</e>\n"), std::string::npos);
}

TEST(XmlWriter, HandsLargeDocumentsOnInPiecesEndingAtElementBoundaries) {
    std::vector<std::string> pieces;
    // Each piece is kept apart so the test can check that none ends inside a line.
    XmlWriter writer([&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    writer.start("ades");
    for (int i = 0; i < 20000; ++i) {
        writer.element("mpcCode", "568");
    }
    writer.finish();
    ASSERT_GT(pieces.size(), 2u);
    std::string whole;
    for (const std::string& piece : pieces) {
        EXPECT_EQ(piece.back(), '\n');
        whole += piece;
    }
    // Each child line is 25 bytes, so the total shows that no piece was lost or repeated.
    EXPECT_EQ(whole.size(), std::string("<ades>\n</ades>\n").size() + 20000 * std::string("  <mpcCode>568</mpcCode>\n").size());
}

TEST(XmlTextFault, FindsWhatXmlCannotCarry) {
    struct Case {
        std::string_view text;
        std::optional<XmlTextFault::Kind> kind;
        char32_t character;
    };
    // Tab, LF and CR are allowed. Control characters, NUL and U+FFFE are Character faults that
    // carry the code point. Bad UTF-8 is NotUtf8 with character 0.
    const Case cases[] = {
        {"plain \t\n\r text", std::nullopt, 0},
        {"\xC3\xA9 \xF0\x9D\x84\x9E \xEF\xBF\xBD", std::nullopt, 0},  // é, U+1D11E, U+FFFD itself
        {"bell\x07", XmlTextFault::Kind::Character, 0x7},
        {std::string_view("nul\0", 4), XmlTextFault::Kind::Character, 0},
        {"\xEF\xBF\xBE", XmlTextFault::Kind::Character, 0xFFFE},
        {"\xFF", XmlTextFault::Kind::NotUtf8, 0},
        {"\xED\xA0\x80", XmlTextFault::Kind::NotUtf8, 0},  // a surrogate
        {"\xE2\x82", XmlTextFault::Kind::NotUtf8, 0},      // cut short
    };
    for (const Case& c : cases) {
        const std::optional<XmlTextFault> fault = find_xml_text_fault(c.text);
        ASSERT_EQ(fault.has_value(), c.kind.has_value()) << c.text;
        // is_xml_text must agree with find_xml_text_fault finding nothing.
        EXPECT_EQ(is_xml_text(c.text), !c.kind.has_value()) << c.text;
        if (fault) {
            EXPECT_EQ(fault->kind, *c.kind) << c.text;
            EXPECT_EQ(fault->character, c.character) << c.text;
        }
        // Checking while escaping finds the same.
        std::string escaped;
        const std::optional<XmlTextFault> found_escaping = append_checked_xml_text(escaped, c.text);
        ASSERT_EQ(found_escaping.has_value(), c.kind.has_value()) << c.text;
        if (found_escaping) {
            EXPECT_EQ(found_escaping->kind, *c.kind) << c.text;
            EXPECT_EQ(found_escaping->character, c.character) << c.text;
        }
    }
}

// The one-pass form writes what find_xml_text_fault and append_xml_text together would, and
// stops at the first fault however the text around it looks.
TEST(XmlTextFault, CheckedEscapingAgreesWithCheckingThenEscaping) {
    const std::string_view pieces[] = {"a",    "&",          "<",        ">",        "\r",       "\n", "\t", "\"",
                                       "\x7F", "\xC3\xA9", "\xE2\x80\xA8", "\xF0\x9F\x94\xAD", "\xEF\xBF\xBD", "\x07",
                                       "\xFF", "\xEF\xBF\xBE", "\xC3",     " "};
    // Every text of up to three pieces: each digit of `code` names a piece, or none for a zero.
    constexpr std::size_t kDigits = std::size(pieces) + 1;
    // With 18 pieces, each digit runs over 19 values, giving 6859 texts of zero to three pieces.
    for (std::size_t code = 0; code < kDigits * kDigits * kDigits; ++code) {
        std::string text;
        for (std::size_t rest = code, place = 0; place < 3; rest /= kDigits, ++place) {
            if (rest % kDigits != 0) text += pieces[rest % kDigits - 1];
        }
        // escaped starts with x, so the comparison also shows that text is appended after what is
        // already there.
        std::string escaped = "x";
        const std::optional<XmlTextFault> fault = append_checked_xml_text(escaped, text);
        const std::optional<XmlTextFault> expected = find_xml_text_fault(text);
        ASSERT_EQ(fault.has_value(), expected.has_value()) << text;
        if (fault) {
            EXPECT_EQ(fault->kind, expected->kind) << text;
            EXPECT_EQ(fault->character, expected->character) << text;
            // On a fault only the fault itself is compared, not what was appended before it.
            continue;
        }
        std::string two_passes = "x";
        append_xml_text(two_passes, text);
        EXPECT_EQ(escaped, two_passes) << text;
    }
}

TEST(XmlWriter, WritesACheckedElementOrNothing) {
    const std::string out = written([](XmlWriter& w) {
        w.start("a");
        // nullopt means the element was written; an empty text gives a self-closed element.
        EXPECT_FALSE(w.checked_element("b", "x & y"));
        EXPECT_FALSE(w.checked_element("c", ""));
        w.start("d");
        const std::optional<XmlTextFault> fault = w.checked_element("e", "ok\x01");
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->character, 0x1u);
        // The refused element left no trace: <d> still has no content.
    });
    EXPECT_EQ(out, "<a>\n  <b>x &amp; y</b>\n  <c/>\n  <d/>\n</a>\n");
}

}  // namespace
}  // namespace vantiro::text
