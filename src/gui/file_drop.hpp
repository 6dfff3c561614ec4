#pragma once
// Lets the user drop a file from the desktop onto a widget: the first local file of the drop
// goes to a handler instead of the widget's own drop behaviour.

#include <functional>

#include <QObject>
#include <QString>

namespace vantiro::gui {

class FileDropFilter final : public QObject {
public:
    using Handler = std::function<void(const QString& path)>;

    FileDropFilter(Handler handler, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

}  // namespace vantiro::gui
