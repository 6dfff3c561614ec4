/*
 * Runs one job at a time on a QThread and applies its result on the GUI thread. start creates
 * fresh progress and outcome objects that it shares with the thread's lambda, so the worker can
 * still write to them after the GUI side lets go. The thread's finished signal calls finish.
 * finish clears the busy state, reports the end, and then applies the result or passes on the
 * failure, unless the job was cancelled.
 */
#include "gui/background_work.hpp"

#include <utility>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>

namespace vantiro::gui {

BackgroundWork::BackgroundWork(OnStart on_start, OnEnd on_end, QObject* parent)
    : QObject(parent), on_start_(std::move(on_start)), on_end_(std::move(on_end)) {}

BackgroundWork::~BackgroundWork() {
    if (thread_ != nullptr) {
        progress_->cancel();
        // Waiting before delete keeps a running thread from being destroyed; the job only stops
        // once it next reports progress.
        thread_->wait();
        delete thread_;
    }
}

bool BackgroundWork::start(Job job, OnFailure on_failure) {
    if (busy()) {
        return false;
    }
    progress_ = std::make_shared<WorkProgress>();
    outcome_ = std::make_shared<Outcome>();
    on_failure_ = std::move(on_failure);
    thread_ = QThread::create([job = std::move(job), progress = progress_, outcome = outcome_] {
        try {
            // A job that throws WorkCancelled leaves apply empty. Any other exception is kept and
            // handed to on_failure_ in finish.
            outcome->apply = job(*progress);
        } catch (const WorkCancelled&) {
            // the result is dropped below
        } catch (...) {
            outcome->failure = std::current_exception();
        }
    });
    // The connection's context is this object, so finish runs on the thread it lives in, not on
    // the worker.
    connect(thread_, &QThread::finished, this, [this] { finish(); });
    thread_->start();
    on_start_();
    return true;
}

void BackgroundWork::cancel() {
    if (progress_) {
        progress_->cancel();
    }
}

void BackgroundWork::finish() {
    // thread_ is cleared before on_end_ runs, so busy() is already false and a callback may start
    // the next job. deleteLater is used because this runs from the thread's own signal.
    QThread* const thread = thread_;
    thread_ = nullptr;
    thread->deleteLater();
    const bool cancelled = progress_->cancelled();
    const std::shared_ptr<Outcome> outcome = std::exchange(outcome_, nullptr);
    progress_.reset();
    on_end_(cancelled);
    if (cancelled) {
        return;
    }
    if (outcome->failure) {
        on_failure_(outcome->failure);
    } else if (outcome->apply) {
        outcome->apply();
    }
}

bool BackgroundWork::wait_until_idle(int timeout_ms) {
    const QDeadlineTimer deadline(timeout_ms);
    while (busy() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return !busy();
}

}  // namespace vantiro::gui
