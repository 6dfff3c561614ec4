#include "text/anchored_find.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace vantiro::text {
namespace {

struct AnchoredCase {
    std::string_view text;
    std::string_view name;
    std::size_t anchor;
    std::size_t from;
};

// Every case must agree with std::string_view::find, however rare or common the anchor byte.
const AnchoredCase kCases[] = {
    {"<obsBlock>", "obsBlock", 3, 0},
    {"B oB obB obsB obsBlock", "obsBlock", 3, 0},  // the anchor byte before the name, in part-names
    {"obsBlock obsBlock", "obsBlock", 3, 1},       // past the first
    {"obsBlock", "obsBlock", 3, 9},                // from beyond the text
    {"obsBloc", "obsBlock", 3, 0},                 // cut short at the end
    {"xxobsBlock", "obsBlock", 7, 0},              // anchored on the last byte
    {"xxobsBlock", "obsBlock", 0, 0},
    {"mpcCode", "mpcCode", 3, 0},
    {"Code mpcCod", "mpcCode", 3, 0},
    {"", "obsBlock", 3, 0},
    {"BBBB", "BB", 1, 1},
};

TEST(AnchoredFind, AgreesWithFind) {
    for (const AnchoredCase& c : kCases) {
        EXPECT_EQ(find_anchored(c.text, c.name, c.anchor, c.from), c.text.find(c.name, c.from))
            << c.text << " / " << c.name << " anchored at " << c.anchor << " from " << c.from;
    }
}

}  // namespace
}  // namespace vantiro::text
