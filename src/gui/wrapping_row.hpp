#pragma once
// Two groups of controls side by side, or the second below the first when the width does not
// hold both: so the window's minimum width is that of the wider group, not of both together.

#include <QWidget>

class QBoxLayout;

namespace vantiro::gui {

class WrappingRow final : public QWidget {
public:
    // Takes both groups as its children; `second` gets the extra width.
    WrappingRow(QWidget* first, QWidget* second, QWidget* parent = nullptr);

    bool wrapped() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int one_row_width() const;

    QWidget* first_;
    QWidget* second_;
    QBoxLayout* layout_;
};

}  // namespace vantiro::gui
