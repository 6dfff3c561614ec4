/*
 * Moves observations from the reading thread to a writing thread through two reusable batches:
 * add() fills one while the writing thread adds the other to next_, and hand_on() swaps them once
 * the writer is idle. writing_, failure_ and stopping_ are shared under mutex_ and signalled
 * through changed_. finish() must be called for the last, partly filled batch to reach next_.
 */
#include "core/pipelined_sink.hpp"

#include <utility>

namespace vantiro {
namespace {

// Observations per batch: enough to make the hand-over rare, few enough to keep two batches
// within a few megabytes.
constexpr std::size_t kBatchObservations = 1024;

}  // namespace

// On a single core, threaded_ stays false and every observation passes straight through add() on
// the calling thread.
PipelinedSink::PipelinedSink(ObservationSink& next)
    : next_(next), threaded_(std::thread::hardware_concurrency() > 1) {}

PipelinedSink::~PipelinedSink() { stop(); }

void PipelinedSink::add(const Observation& observation, std::size_t line_number) {
    if (!threaded_) {
        next_.add(observation, line_number);
        return;
    }
    Batch& batch = batches_[filling_];
    if (batch.size < batch.observations.size()) {
        batch.observations[batch.size] = observation;
        batch.line_numbers[batch.size] = line_number;
    } else {
        batch.observations.push_back(observation);
        batch.line_numbers.push_back(line_number);
    }
    // With 2500 observations, batch 0 is handed on at the 1024th and batch 1 at the 2048th, and
    // the last 452 wait in batch 0 for finish().
    if (++batch.size == kBatchObservations) hand_on();
}

void PipelinedSink::hand_on() {
    // The thread starts only here, at the first full batch, so a conversion smaller than one batch
    // never creates it.
    if (!writer_.joinable()) writer_ = std::thread([this] { write_batches(); });
    std::unique_lock lock(mutex_);
    wait_for_writer(lock);
    writing_ = filling_;
    lock.unlock();
    changed_.notify_all();
    // Switching only after the writer holds its batch keeps the two threads on different batches;
    // the new filling batch restarts at size 0 but keeps its vectors' slots.
    filling_ = 1 - filling_;
    batches_[filling_].size = 0;
}

void PipelinedSink::wait_for_writer(std::unique_lock<std::mutex>& lock) {
    changed_.wait(lock, [this] { return !writing_ || failure_; });
    if (failure_) std::rethrow_exception(failure_);
}

void PipelinedSink::finish() {
    Batch& last = batches_[filling_];
    if (!writer_.joinable()) {
        for (std::size_t index = 0; index < last.size; ++index) next_.add(last.observations[index], last.line_numbers[index]);
        last.size = 0;
        return;
    }
    if (last.size > 0) hand_on();
    {
        std::unique_lock lock(mutex_);
        wait_for_writer(lock);
    }
    stop();
}

void PipelinedSink::write_batches() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return writing_ || stopping_; });
        if (stopping_) return;
        const Batch& batch = batches_[*writing_];
        // Unlocked while adding, so the reading thread fills the other batch meanwhile; it does
        // not touch this batch until writing_ is reset.
        lock.unlock();
        std::exception_ptr failure;
        try {
            for (std::size_t index = 0; index < batch.size; ++index) {
                next_.add(batch.observations[index], batch.line_numbers[index]);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        writing_.reset();
        // A failure ends the thread; wait_for_writer then wakes and rethrows it on the reading
        // thread.
        failure_ = std::move(failure);
        changed_.notify_all();
        if (failure_) return;
    }
}

void PipelinedSink::stop() {
    if (!writer_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    writer_.join();
}

}  // namespace vantiro
