#pragma once
// Runs one long job (open, convert, validate, save, swap) on a worker thread while the window
// stays responsive: the job hears a progress sink that also carries the user's cancel, and its
// result is applied on the GUI thread when it ends.

#include <functional>
#include <memory>

#include <QObject>

#include "gui/session/ports.hpp"
#include "gui/session/work_progress.hpp"

class QThread;

namespace vantiro::gui {

class BackgroundWork final : public QObject, public JobRunner {
public:
    // Runs on the GUI thread when a job has started.
    using OnStart = std::function<void()>;
    // Runs on the GUI thread after every job, whatever its end, before the result is applied.
    using OnEnd = std::function<void(bool cancelled)>;

    BackgroundWork(OnStart on_start, OnEnd on_end, QObject* parent = nullptr);
    ~BackgroundWork() override;  // cancels a running job and waits for its thread

    bool start(Job job, OnFailure on_failure) override;
    // Asks the running job to stop at its next progress report; its result is dropped.
    void cancel();
    bool busy() const noexcept override { return thread_ != nullptr; }
    // The running job's progress, or nothing when idle.
    const WorkProgress* progress() const noexcept { return progress_.get(); }

    // Runs the event loop until no job runs or `timeout_ms` passes; gives whether it is idle.
    bool wait_until_idle(int timeout_ms);

private:
    struct Outcome {
        Apply apply;
        std::exception_ptr failure;
    };

    void finish();

    OnStart on_start_;
    OnEnd on_end_;
    QThread* thread_ = nullptr;
    std::shared_ptr<WorkProgress> progress_;
    std::shared_ptr<Outcome> outcome_;
    OnFailure on_failure_;
};

}  // namespace vantiro::gui
