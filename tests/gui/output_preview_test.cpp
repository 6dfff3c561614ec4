// The start of an output too large for a pane, with a note of what is left out.
#include "gui/output_preview.hpp"

#include <gtest/gtest.h>

namespace vantiro::gui {
namespace {

TEST(OutputPreview, CutsAtALineBreakAndSaysHowMuchIsShown) {
    const i18n::StringSet& english = i18n::get_strings("en");
    const std::string text = "line one\nline two\nline three\n";
    const struct {
        std::size_t limit;
        std::string shown;
        bool cut;
    } cases[] = {
        {text.size(), text, false},
        {text.size() - 1,
         "line one\nline two\n[… 3 lines in all; the first 2 are shown here. Save writes the "
         "whole output.]\n",
         true},
        {12, "line one\n[… 3 lines in all; the first 1 are shown here. Save writes the whole "
             "output.]\n",
         true},
    };
    for (const auto& expected : cases) {
        const OutputPreview preview = preview_of(text, english, expected.limit);
        EXPECT_EQ(preview.shown, expected.shown) << expected.limit;
        EXPECT_EQ(preview.cut, expected.cut) << expected.limit;
    }
}

}  // namespace
}  // namespace vantiro::gui
