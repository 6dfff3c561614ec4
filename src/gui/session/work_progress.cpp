/*
 * Stores the worker's latest counts in atomics the GUI thread reads, then throws WorkCancelled
 * once the user has cancelled.
 */
#include "gui/session/work_progress.hpp"

namespace vantiro::gui {

void WorkProgress::report(std::size_t items, std::size_t bytes) {
    items_.store(items);
    bytes_.store(bytes);
    check_cancelled();
}

void WorkProgress::check_cancelled() const {
    if (cancelled()) {
        throw WorkCancelled{};
    }
}

}  // namespace vantiro::gui
