/*
 * Checks that read_pane returns whatever write_pane stored plus one line feed, for empty,
 * line-feed-only, tab, non-breaking-space and non-ASCII text, and that a pane from make_text_pane
 * can undo a replacement and does not wrap lines.
 */
#include "gui/text_pane.hpp"

#include <gtest/gtest.h>

#include <memory>

#include <QPlainTextEdit>

namespace vantiro::gui {
namespace {

TEST(TextPane, ReadsAsWrittenPlusOneLineFeed) {
    QPlainTextEdit pane;
    for (const std::string_view text :
         {"", "one line", "two\nlines\n", "\n\n", "no\u00A0break space", "tab\there", "Prüfung"}) {
        write_pane(pane, text);
        EXPECT_EQ(read_pane(pane), std::string(text) + "\n") << text;
    }
}

TEST(TextPane, ReplacingTheTextCanBeUndone) {
    const std::unique_ptr<QPlainTextEdit> pane(make_text_pane(nullptr));
    write_pane(*pane, "first");
    write_pane(*pane, "second\nthird");
    pane->undo();
    EXPECT_EQ(read_pane(*pane), "first\n");
    EXPECT_EQ(pane->lineWrapMode(), QPlainTextEdit::NoWrap);
}

}  // namespace
}  // namespace vantiro::gui
