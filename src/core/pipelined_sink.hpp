#pragma once
// Hands observations on to another sink that runs on a thread of its own, so that reading and
// writing each have a core.

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "model/observation_sink.hpp"

namespace vantiro {

// Copies each observation into a batch; the writing thread adds a full batch to `next` while
// this one fills the other, so that `next` sees every observation in order, on one thread at a
// time. A conversion of fewer observations than a batch holds, or on a machine of one core,
// starts no thread: `next` gets them on the calling thread.
class PipelinedSink final : public ObservationSink {
public:
    explicit PipelinedSink(ObservationSink& next);
    PipelinedSink(const PipelinedSink&) = delete;
    PipelinedSink& operator=(const PipelinedSink&) = delete;
    // Stops the writing thread once it is through the batch it has; the batch being filled is
    // not written.
    ~PipelinedSink() override;

    void add(const Observation& observation, std::size_t line_number) override;

    // Returns once `next` has every observation handed on; rethrows what `next` threw.
    void finish();

private:
    struct Batch {
        std::vector<Observation> observations;
        std::vector<std::size_t> line_numbers;
        std::size_t size = 0;
    };

    // Gives the filled batch to the writing thread once it is done with the other one.
    void hand_on();
    // Waits until the writing thread has no batch; rethrows what it threw.
    void wait_for_writer(std::unique_lock<std::mutex>& lock);
    void write_batches();
    void stop();

    ObservationSink& next_;
    const bool threaded_;
    std::array<Batch, 2> batches_;
    std::size_t filling_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::size_t> writing_;  // the batch the writing thread has, while it has one
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace vantiro
