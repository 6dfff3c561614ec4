/*
 * Implements the one place where GIL-free engine work takes the GIL back. It checks for Ctrl+C,
 * skips counts unchanged since the last call, and turns the counts into a fraction capped at 1 for
 * the callback. Any Python error becomes PythonErrorPending.
 */
#include "python_progress.hpp"

#include <algorithm>

namespace vantiro::python {

void PythonProgress::report(std::size_t items, std::size_t bytes) {
    pybind11::gil_scoped_acquire gil;
    if (PyErr_CheckSignals() != 0) throw PythonErrorPending{};
    if (callback_.is_none() || (items == last_items_ && bytes == last_bytes_)) return;
    last_items_ = items;
    last_bytes_ = bytes;
    double fraction = 0;
    if (total_bytes_ > 0 && bytes > 0) {
        fraction = static_cast<double>(bytes) / static_cast<double>(total_bytes_);
    } else if (total_items_ > 0) {
        fraction = static_cast<double>(items) / static_cast<double>(total_items_);
    }
    try {
        callback_(items, std::min(fraction, 1.0));
    } catch (pybind11::error_already_set& error) {
        error.restore();
        throw PythonErrorPending{};
    }
}

}  // namespace vantiro::python
