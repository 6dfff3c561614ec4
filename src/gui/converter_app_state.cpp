// What the window remembers between runs beside the settings file (size, divider, recent
// files, last folder, archive form), its title, its minimum size and closing with unsaved output.
#include "gui/converter_app.hpp"

#include <algorithm>

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSettings>
#include <QSplitter>

#include "core/formats.hpp"
#include "gui/choices.hpp"
#include "gui/column_ruler.hpp"
#include "gui/qt_text.hpp"
#include "gui/text_files.hpp"
#include "gui/text_pane.hpp"
#include "text/whitespace.hpp"

namespace vantiro::gui {

namespace {

constexpr int MAX_RECENT_FILES = 8;
constexpr int MINIMUM_WIDTH = 920;
constexpr int MINIMUM_HEIGHT = 560;

const QString KEY_SIZE = QStringLiteral("window/size");
const QString KEY_DIVIDER = QStringLiteral("window/divider");
const QString KEY_RECENT = QStringLiteral("recent_files");
const QString KEY_LAST_FOLDER = QStringLiteral("last_folder");
const QString KEY_ARCHIVE = QStringLiteral("archive");

}  // namespace

void ConverterApp::restore_window_state() {
    archive_ = window_state_->value(KEY_ARCHIVE, false).toBool();
    const QSize size = window_state_->value(KEY_SIZE).toSize();
    if (size.isValid()) {
        resize(size);
    }
    const QByteArray divider = window_state_->value(KEY_DIVIDER).toByteArray();
    if (!divider.isEmpty()) {
        widgets_.panes->restoreState(divider);
    }
}

void ConverterApp::save_window_state() {
    window_state_->setValue(KEY_SIZE, size());
    window_state_->setValue(KEY_DIVIDER, widgets_.panes->saveState());
    window_state_->setValue(KEY_ARCHIVE, archive_);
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

void ConverterApp::update_title() {
    const QString product = to_qstring(strings()["title"]);
    if (!current_path_) {
        setWindowTitle(output_unsaved_ ? QStringLiteral("* ") + product : product);
        return;
    }
    const QString name = QFileInfo(*current_path_).fileName();
    setWindowTitle((output_unsaved_ ? QStringLiteral("* ") : QString()) + name +
                   QStringLiteral(" – ") + product);
}

void ConverterApp::update_ruler() {
    widgets_.ruler->setVisible(format_named(source_format()) == Format::obs80());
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

bool ConverterApp::confirm_close() {
    if (!output_unsaved_ || text::trim(output_text()).empty()) {
        return true;
    }
    const Answer answer = dialogs_.ask_yes_no_cancel(this, to_qstring(strings()["unsaved_title"]),
                                                    to_qstring(strings()["unsaved_question"]));
    if (answer == Answer::No) {
        return true;
    }
    if (answer == Answer::Cancel) {
        return false;
    }
    const QString path =
        dialogs_.save_path(this, QFileInfo(proposed_save_path()).suffix(), proposed_save_path());
    if (path.isEmpty()) {
        return false;
    }
    try {
        write_output_file(path, output_text());
    } catch (const std::exception& error) {
        show_error(error.what());
        return false;
    }
    output_unsaved_ = false;
    return true;
}

}  // namespace vantiro::gui
