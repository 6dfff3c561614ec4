// The read-only view of large texts: what it paints, scrolling, selecting with the mouse and the
// keyboard, copying, and Tab leaving it.
#include "gui/large_text_view.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

namespace vantiro::gui {
namespace {

std::string numbered_lines(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    return text;
}

class LargeTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window_);
        layout->addWidget(view_);
        layout->addWidget(next_);
        window_.resize(400, 300);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    void show(std::string text) {
        view_->set_text(index_text(std::make_shared<const std::string>(std::move(text))));
    }

    // The middle of the left edge of `column` on the `row`th line in sight.
    QPoint point_of(int row, int column) const {
        return {LargeTextView::MARGIN + column * view_->column_width(),
                LargeTextView::MARGIN + row * view_->line_height() + view_->line_height() / 2};
    }

    QWidget window_;
    LargeTextView* view_ = new LargeTextView(&window_);
    QLineEdit* next_ = new QLineEdit(&window_);
};

TEST_F(LargeTextViewTest, PaintsOnlyTheLinesInSightAndScrollsToTheEnd) {
    show(numbered_lines(1'000'000));
    const auto rows = static_cast<std::size_t>(view_->viewport()->height() / view_->line_height());
    LargeTextView::LineRange sight = view_->lines_in_sight();
    EXPECT_EQ(sight.first, 0u);
    EXPECT_LE(sight.end - sight.first, rows + 1);
    EXPECT_GE(sight.end - sight.first, rows);

    view_->verticalScrollBar()->setValue(view_->verticalScrollBar()->maximum());
    sight = view_->lines_in_sight();
    EXPECT_EQ(sight.end, 1'000'001u);  // the empty line after the last line feed is the last
    EXPECT_LE(sight.end - sight.first, rows + 1);
    view_->viewport()->repaint();

    // Ctrl+End reaches the text's end; the caret stays in sight.
    view_->verticalScrollBar()->setValue(0);
    QTest::keyClick(view_, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view_->caret(), view_->text().text->size());
    EXPECT_EQ(view_->lines_in_sight().end, 1'000'001u);
}

TEST_F(LargeTextViewTest, SelectsWithTheKeyboardAndCopies) {
    show("first line\nsecond line\nthird");
    view_->setFocus();
    QTest::keyClick(view_, Qt::Key_Down);
    QTest::keyClick(view_, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view_, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(view_->selected_text(), "second line\nt");
    QTest::keyClick(view_, Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(view_->selected_text(), "second line\nthird");
    QTest::keyClick(view_, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "second line\nthird");

    QTest::keyClick(view_, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view_->selected_text(), "first line\nsecond line\nthird");
    // Moving without Shift drops the selection.
    QTest::keyClick(view_, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(view_->selected_text(), "");
}

// A selection of megabytes is turned into Qt's text on a thread of its own.
TEST_F(LargeTextViewTest, ALargeSelectionReachesTheClipboard) {
    const std::string text = numbered_lines(200'000);
    show(text);
    QApplication::clipboard()->clear();
    view_->select_all();
    view_->copy();
    QDeadlineTimer deadline(10'000);
    while (QApplication::clipboard()->text().isEmpty() && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), text);
}

TEST_F(LargeTextViewTest, SelectsWithTheMouseAcrossTabsAndNonAsciiText) {
    show("K24A01B\tPrüfung x\nsecond");
    // Columns: tab up to 8, "Prüfung" from 8, "x" at 16.
    QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, point_of(0, 9));
    QTest::mouseMove(view_->viewport(), point_of(0, 15));
    QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, point_of(0, 15));
    EXPECT_EQ(view_->selected_text(), "rüfung");
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, point_of(1, 3));
    EXPECT_EQ(view_->selected_text(), "rüfung x\nsec");
    QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, point_of(0, 2));
    EXPECT_EQ(view_->selected_text(), "K24A01B");
    // Past a line's end, the line's end.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, point_of(1, 40));
    EXPECT_EQ(view_->caret(), view_->text().text->size());
}

TEST_F(LargeTextViewTest, TabMovesTheFocusOn) {
    show("text");
    view_->setFocus();
    ASSERT_TRUE(view_->hasFocus());
    QTest::keyClick(view_, Qt::Key_Tab);
    EXPECT_TRUE(next_->hasFocus());
}

}  // namespace
}  // namespace vantiro::gui
