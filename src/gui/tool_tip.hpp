#pragma once
// A hover tip: a small borderless window below a widget while the pointer is over it.

#include <memory>

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace vantiro::gui {

// Watches the widget's enter and leave events; destroying the tip hides it and stops watching.
class ToolTip final : public QObject {
public:
    ToolTip(QWidget* widget, QString text);
    ~ToolTip() override;
    ToolTip(const ToolTip&) = delete;
    ToolTip& operator=(const ToolTip&) = delete;

    void show_tip();
    void hide_tip();

    const QString& text() const { return text_; }
    // The tip window while it is shown, else null.
    const QLabel* tip_window() const { return tip_window_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> widget_;
    QString text_;
    std::unique_ptr<QLabel> tip_window_;
};

}  // namespace vantiro::gui
