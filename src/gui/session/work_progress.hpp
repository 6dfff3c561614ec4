#pragma once
// How far a job of the window has come, and whether the user has asked it to stop. Reports come
// from the worker thread, reads from the GUI thread.

#include <atomic>
#include <cstddef>
#include <exception>

#include "text/progress.hpp"

namespace vantiro::gui {

// Thrown from a progress report once the user has cancelled; ends the job without a result.
struct WorkCancelled final : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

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

}  // namespace vantiro::gui
