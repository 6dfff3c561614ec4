#pragma once
// Long work runs without the GIL; every so many records it takes the GIL back for a moment to
// let Ctrl+C through and to tell an optional Python callback how far it has come.

#include <pybind11/pybind11.h>

#include <cstddef>

#include "text/progress.hpp"

namespace vantiro::python {

// Thrown through the engine when the Python side wants the work stopped: an interrupt, or an
// exception of the callback. Its Python error is set; it derives from no std::exception, so
// that nothing in the engine takes it for a failure of its own.
struct PythonErrorPending {};

class PythonProgress final : public text::ProgressSink {
public:
    // `callback(done, fraction)` is called with the observations done and the part done, from 0
    // to 1, of `total_bytes` of input (or of `total_items` records when no bytes are counted).
    PythonProgress(pybind11::object callback, std::size_t total_bytes, std::size_t total_items)
        : callback_(std::move(callback)), total_bytes_(total_bytes), total_items_(total_items) {}

    void report(std::size_t items, std::size_t bytes) override;

private:
    pybind11::object callback_;
    std::size_t total_bytes_;
    std::size_t total_items_;
    std::size_t last_items_ = 0;
    std::size_t last_bytes_ = 0;
};

// Runs `work` without the GIL; a pending Python error comes back as that error.
template <typename Work>
auto without_gil(Work&& work) {
    try {
        pybind11::gil_scoped_release release;
        return work();
    } catch (const PythonErrorPending&) {
        throw pybind11::error_already_set();
    }
}

}  // namespace vantiro::python
