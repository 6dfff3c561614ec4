#pragma once
// A ruler of column numbers above a pane, for the fixed columns of OBS80 lines: a tick
// every column, a longer one every five and the number every ten, kept in line with the pane's
// horizontal scrolling.

#include <QWidget>

namespace vantiro::gui {

class Pane;

class ColumnRuler final : public QWidget {
public:
    explicit ColumnRuler(Pane& pane, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Pane& pane_;
};

}  // namespace vantiro::gui
