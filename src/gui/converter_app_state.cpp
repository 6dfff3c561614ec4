// What the window remembers between runs beside the settings file (size, divider, recent
// files, last folder, archive form), and its first and minimum sizes.
#include "gui/converter_app.hpp"

#include <algorithm>

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include "gui/qt_text.hpp"

namespace vantiro::gui {

namespace {

constexpr int MAX_RECENT_FILES = 8;
constexpr int INITIAL_WIDTH = 1180;
constexpr int INITIAL_HEIGHT = 760;
constexpr int MINIMUM_WIDTH = 920;
constexpr int MINIMUM_HEIGHT = 560;

const QString KEY_SIZE = QStringLiteral("window/size");
const QString KEY_DIVIDER = QStringLiteral("window/divider");
const QString KEY_RECENT = QStringLiteral("recent_files");
const QString KEY_LAST_FOLDER = QStringLiteral("last_folder");
const QString KEY_ARCHIVE = QStringLiteral("archive");

}  // namespace

// The window's first size: 1180 × 760, wider where two panes of whole 80-column lines need it,
// and never beyond the screen's available area (the frame is known once the window shows).
QSize ConverterApp::first_size() const {
    const QSize saved = window_state_->value(KEY_SIZE).toSize();
    QSize size = saved.isValid() ? saved : QSize(INITIAL_WIDTH, INITIAL_HEIGHT);
    if (!saved.isValid() && centralWidget() != nullptr && centralWidget()->layout() != nullptr) {
        const QMargins margins = centralWidget()->layout()->contentsMargins();
        size.setWidth(std::max(size.width(), widgets_.panes->sizeHint().width() + margins.left() + margins.right()));
    }
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        size = size.boundedTo(screen->availableSize());
    }
    return size;
}

void ConverterApp::fit_into_screen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize fitting = size().boundedTo(screen->availableSize() - frame);
    if (fitting != size()) {
        resize(fitting);
    }
}

void ConverterApp::restore_window_state() {
    ConversionOptions options = session_->options();
    options.archive = window_state_->value(KEY_ARCHIVE, false).toBool();
    session_->set_options(options);
    menus_.archive->setChecked(options.archive);
    resize(first_size());
    const QByteArray divider = window_state_->value(KEY_DIVIDER).toByteArray();
    if (!divider.isEmpty()) {
        widgets_.panes->restoreState(divider);
    }
}

void ConverterApp::save_window_state() {
    window_state_->setValue(KEY_SIZE, size());
    window_state_->setValue(KEY_DIVIDER, widgets_.panes->saveState());
    window_state_->setValue(KEY_ARCHIVE, archive());
    window_state_->sync();
}

QString ConverterApp::last_folder() const {
    return window_state_->value(KEY_LAST_FOLDER).toString();
}

void ConverterApp::remember_folder(const QString& file_path) {
    window_state_->setValue(KEY_LAST_FOLDER, QFileInfo(file_path).absolutePath());
}

void ConverterApp::remember_recent_file(const QString& path) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList recent = window_state_->value(KEY_RECENT).toStringList();
    recent.removeAll(absolute);
    recent.prepend(absolute);
    while (recent.size() > MAX_RECENT_FILES) {
        recent.removeLast();
    }
    window_state_->setValue(KEY_RECENT, recent);
    remember_folder(absolute);
    rebuild_recent_menu();
}

void ConverterApp::rebuild_recent_menu() {
    menus_.recent->clear();
    const QStringList recent = window_state_->value(KEY_RECENT).toStringList();
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        // "&1 name" gives each entry a digit to pick it with.
        QAction* entry = menus_.recent->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        entry->setToolTip(path);
        entry->setData(path);
        connect(entry, &QAction::triggered, this, [this, path] { open_path(path); });
    }
    menus_.recent->setEnabled(!recent.isEmpty());
}

// The minimum size keeps every control whole in the current language, and never exceeds the
// screen's available area (less the window frame).
void ConverterApp::fit_minimum_size() {
    QSize wanted(MINIMUM_WIDTH, MINIMUM_HEIGHT);
    if (centralWidget() != nullptr && centralWidget()->layout() != nullptr) {
        const QSize needed = centralWidget()->layout()->minimumSize();
        wanted = wanted.expandedTo(QSize(needed.width(), 0));
    }
    if (const QScreen* screen = this->screen(); screen != nullptr) {
        const QSize frame = frameGeometry().size() - geometry().size();
        const QSize available = screen->availableSize() - frame;
        wanted = wanted.boundedTo(available);
    }
    setMinimumSize(wanted);
}

}  // namespace vantiro::gui
