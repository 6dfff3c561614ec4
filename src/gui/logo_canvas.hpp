#pragma once
// The product logo, painted: two open rings, an arrow between them and "A80" below.

#include <QWidget>

namespace vantiro::gui {

class LogoCanvas final : public QWidget {
public:
    static constexpr int WIDTH = 74;
    static constexpr int HEIGHT = 50;

    explicit LogoCanvas(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vantiro::gui
