// The window while work runs in the background: busy cursor, disabled controls, progress in
// the status line, Cancel and Escape.
#include "gui/converter_app.hpp"

#include <algorithm>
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
#include "i18n/placeholders.hpp"
#include "text/progress.hpp"

namespace vantiro::gui {

namespace {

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

void ConverterApp::run_in_background(Job job) {
    const bool started =
        work_->start(std::move(job), [this](std::exception_ptr failure) { show_failure(failure); });
    if (!started) {
        return;
    }
    status_before_work_ = status_text();
    set_controls_enabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    set_status(strings()["working"]);
    progress_timer_->start(PROGRESS_INTERVAL_MS);
}

// Called by the background work when a job ends, before its result is shown.
void ConverterApp::end_of_work(bool cancelled) {
    progress_timer_->stop();
    QApplication::restoreOverrideCursor();
    set_controls_enabled(true);
    set_status(cancelled ? strings()["cancelled"] : status_before_work_);
}

void ConverterApp::set_controls_enabled(bool enabled) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{widgets_.source, widgets_.target, widgets_.engine,
                                         widgets_.open, widgets_.convert, widgets_.swap,
                                         widgets_.validate, widgets_.save}) {
        control->setEnabled(enabled);
    }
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
    const WorkProgress* const progress = work_->progress();
    if (progress == nullptr || progress->cancelled() || progress->items() == 0) {
        return;
    }
    const std::size_t percent =
        input_bytes_ == 0 ? 0 : std::min<std::size_t>(100, progress->bytes() * 100 / input_bytes_);
    const std::string counted = i18n::fill_placeholder(strings()["progress"], "count",
                                                       text::group_thousands(progress->items()));
    set_status(i18n::fill_placeholder(counted, "percent", std::to_string(percent)));
}

void ConverterApp::show_failure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        show_error(error.what());
    } catch (...) {
        show_error("Unknown failure");
    }
}

}  // namespace vantiro::gui
