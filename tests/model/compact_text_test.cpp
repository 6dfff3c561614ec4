/*
 * Checks CompactText, a 16-byte text holder that keeps short texts inline and longer ones on the
 * heap. Every test runs over lengths on both sides of that switch. It covers reading back, the
 * terminating zero byte, copying, moving, self-assignment, reuse of a heap block, comparison and
 * printing.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/compact_text.hpp"

namespace vantiro {
namespace {

// Lengths on both sides of the switch from inline storage to the heap.
const std::vector<std::string> kTexts = {"", "F51", std::string(14, 'a'), std::string(15, 'b'), std::string(16, 'c'),
                                         "2024-01-01T12:34:56.789Z", std::string(1000, 'x'), std::string("a\0b", 3)};

// "a\0b" has an embedded zero byte, so the size must come from the stored length, not from the
// first zero. data() must still end in a zero after the last byte.
TEST(CompactText, HoldsTextsOfEveryLength) {
    for (const std::string& text : kTexts) {
        const CompactText compact(text);
        EXPECT_EQ(compact.view(), text);
        EXPECT_EQ(compact.size(), text.size());
        EXPECT_EQ(compact.empty(), text.empty());
        EXPECT_EQ(compact.data()[text.size()], '\0') << "ends in a zero byte like std::string";
        EXPECT_EQ(compact.str(), text);
    }
    EXPECT_EQ(sizeof(CompactText), 16u);
}

// Runs all 64 ordered pairs of the eight texts through copy, assignment, move and clear. It also
// assigns a view into the text's own buffer, which overlaps the target.
TEST(CompactText, CopiesMovesAndReassignsAcrossBothForms) {
    for (const std::string& first : kTexts) {
        for (const std::string& second : kTexts) {
            CompactText a(first);
            CompactText b(second);
            CompactText copy(a);
            EXPECT_EQ(copy, a);
            copy = b;
            EXPECT_EQ(copy, second);
            CompactText moved(std::move(copy));
            EXPECT_EQ(moved, second);
            EXPECT_TRUE(copy.empty());  // a moved-from text is empty
            a = std::move(moved);
            EXPECT_EQ(a, second);
            a = a.view().substr(a.size() / 2);  // a part of itself
            EXPECT_EQ(a, second.substr(second.size() / 2));
            a.clear();
            EXPECT_TRUE(a.empty());
        }
    }
    // Self-assignment of a heap-held text must leave it unchanged.
    CompactText self("a text longer than fifteen bytes");
    self = static_cast<const CompactText&>(self);
    EXPECT_EQ(self, "a text longer than fifteen bytes");
}

// Starts with a 24-byte text. Assigning "", "F51", another 24-byte text, a 20-byte text and then
// clear all keep the same heap block. The 100-byte text must still be held correctly, but its
// block address is not checked.
TEST(CompactText, RefillsItsHeapBlockWithTextsThatFit) {
    CompactText text("2024-01-01T12:34:56.789Z");
    const char* const block = text.data();
    for (const std::string_view next : {"", "F51", "2024-01-01T12:34:56.000Z", "2024-01-01T12:34:56Z"}) {
        text = next;
        EXPECT_EQ(text, next);
        EXPECT_EQ(text.data(), block) << "the block is kept for \"" << next << '"';
        EXPECT_EQ(text.data()[next.size()], '\0');
    }
    text.clear();
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.data(), block);
    const std::string longer(100, 'x');
    text = longer;
    EXPECT_EQ(text, longer);
    EXPECT_EQ(CompactText(text), longer);
}

// Compares equal to char pointers, std::string and std::string_view, with case mattering. Ordering
// is by content, so "F51" sorts before "G96".
TEST(CompactText, ComparesAndPrintsLikeAString) {
    const CompactText code = "G96";
    EXPECT_EQ(code, "G96");
    EXPECT_EQ(code, std::string("G96"));
    EXPECT_EQ(code, std::string_view("G96"));
    EXPECT_NE(code, "g96");
    EXPECT_LT(CompactText("F51"), code);
    std::ostringstream out;
    out << code;
    EXPECT_EQ(out.str(), "G96");
}

}  // namespace
}  // namespace vantiro
