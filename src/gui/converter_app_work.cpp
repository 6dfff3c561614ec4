// The window while work runs in the background: busy cursor, disabled controls, progress in
// the status line, Cancel and Escape.
#include "gui/converter_app.hpp"

#include <initializer_list>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include "gui/background_work.hpp"
#include "gui/pane.hpp"

namespace vantiro::gui {

namespace {

// Interval of progress_timer_ while work runs; it is started in work_started and stopped in
// work_ended.
constexpr int PROGRESS_INTERVAL_MS = 100;

}  // namespace

bool ConverterApp::busy() const {
    return work_->busy();
}

void ConverterApp::cancel_work() {
    if (busy()) {
        work_->cancel();
    }
}

bool ConverterApp::wait_for_work(int timeout_ms) {
    return work_->wait_until_idle(timeout_ms);
}

// Keeps the current status so that work_ended can put it back. Each call must be matched by one
// work_ended, since Qt's override cursors form a stack.
void ConverterApp::work_started() {
    status_before_work_ = status_text();
    set_controls_enabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    set_status(strings()["working"]);
    progress_timer_->start(PROGRESS_INTERVAL_MS);
}

// Called when a job ends, before its result is shown.
void ConverterApp::work_ended(bool cancelled) {
    progress_timer_->stop();
    QApplication::restoreOverrideCursor();
    set_controls_enabled(true);
    // A cancelled job shows the cancelled text; otherwise the status from before the job returns,
    // ahead of the job's result.
    set_status(cancelled ? strings()["cancelled"] : status_before_work_);
}

// Called with false while busy and with true afterwards; the Cancel button is shown and usable
// exactly when the other controls are locked.
void ConverterApp::set_controls_enabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{widgets_.source, widgets_.target, widgets_.engine,
                                         widgets_.open, widgets_.convert, widgets_.swap,
                                         widgets_.validate, widgets_.save}) {
        control->setEnabled(enabled);
    }
    // Disabling a submenu's menuAction greys out the whole recent-files and settings menus.
    for (QAction* action : {menus_.open, menus_.save, menus_.recent->menuAction(),
                            menus_.settings->menuAction()}) {
        action->setEnabled(enabled);
    }
    widgets_.input->set_editable(enabled);
    widgets_.output->set_editable(enabled);
    widgets_.cancel->setVisible(!enabled);
    widgets_.cancel->setEnabled(!enabled);
}

void ConverterApp::show_progress() {
    // The status is left alone when no progress is available or the session has no text for it.
    if (const WorkProgress* const progress = work_->progress()) {
        if (const std::optional<std::string> status = session_->progress_status(*progress)) {
            set_status(*status);
        }
    }
}

}  // namespace vantiro::gui
