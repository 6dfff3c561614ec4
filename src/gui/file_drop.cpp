/*
 * An event filter that takes over drags and drops carrying local files. Drag enter and drag move
 * events are accepted only when the data holds a local file URL. On a drop, the first such path
 * goes to the handler, and the event is consumed so the watched widget never sees it. Data without
 * a local file passes through to the widget.
 */
#include "gui/file_drop.hpp"

#include <utility>

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace vantiro::gui {

namespace {

// Scans the URLs in order and skips non-local ones; an empty result means there is none.
QString first_local_file(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return {};
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            return url.toLocalFile();
        }
    }
    return {};
}

}  // namespace

FileDropFilter::FileDropFilter(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {}

bool FileDropFilter::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (first_local_file(drag->mimeData()).isEmpty()) {
                return false;
            }
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = first_local_file(drop->mimeData());
            if (path.isEmpty()) {
                return false;
            }
            drop->acceptProposedAction();
            handler_(path);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace vantiro::gui
