#pragma once
// Runs one long job (open, convert, validate, save) on a worker thread while the window stays
// responsive: the job hears a progress sink that also carries the user's cancel, and its result
// is applied on the GUI thread when it ends.

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include <QObject>

#include "text/progress.hpp"

class QThread;

namespace vantiro::gui {

// Thrown from a progress report once the user has cancelled; ends the job without a result.
struct WorkCancelled final : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// What the job has reported so far, and whether it should stop. Reports come from the worker
// thread, reads from the GUI thread.
class WorkProgress final : public text::ProgressSink {
public:
    void report(std::size_t items, std::size_t bytes) override;
    // Throws WorkCancelled when the job has been cancelled.
    void check_cancelled() const;

    void cancel() noexcept { cancelled_.store(true); }
    bool cancelled() const noexcept { return cancelled_.load(); }
    std::size_t items() const noexcept { return items_.load(); }
    std::size_t bytes() const noexcept { return bytes_.load(); }

private:
    std::atomic<std::size_t> items_ = 0;
    std::atomic<std::size_t> bytes_ = 0;
    std::atomic<bool> cancelled_ = false;
};

class BackgroundWork final : public QObject {
public:
    // Runs on the GUI thread after the job ends, with the job's result.
    using Apply = std::function<void()>;
    // Runs on the worker thread; gives what to apply on the GUI thread.
    using Job = std::function<Apply(WorkProgress&)>;
    // Runs on the GUI thread when the job failed (not when it was cancelled).
    using OnFailure = std::function<void(std::exception_ptr)>;
    // Runs on the GUI thread after every job, whatever its end, before the result is applied.
    using OnEnd = std::function<void(bool cancelled)>;

    explicit BackgroundWork(OnEnd on_end, QObject* parent = nullptr);
    ~BackgroundWork() override;  // cancels a running job and waits for its thread

    // Starts `job` unless one is running; gives whether it started.
    bool start(Job job, OnFailure on_failure);
    // Asks the running job to stop at its next progress report; its result is dropped.
    void cancel();
    bool busy() const noexcept { return thread_ != nullptr; }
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

    OnEnd on_end_;
    QThread* thread_ = nullptr;
    std::shared_ptr<WorkProgress> progress_;
    std::shared_ptr<Outcome> outcome_;
    OnFailure on_failure_;
};

// A value that a job's std::function can carry although it cannot be copied.
template <typename T>
std::shared_ptr<T> carried(T value) {
    return std::make_shared<T>(std::move(value));
}

}  // namespace vantiro::gui
