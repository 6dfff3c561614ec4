/*
 * Only for a mapped input, runs a background thread that releases every page of the view each 20
 * ms, until the destructor stops and joins it.
 */
#include "core/files/resident_pages.hpp"

#include <chrono>

namespace vantiro {
namespace {

// Readers pass a few tens of megabytes in this time.
constexpr std::chrono::milliseconds kReleaseInterval{20};

}  // namespace

ResidentPageLimit::ResidentPageLimit(const InputText& input) : input_(input) {
    if (!input.is_mapped()) return;
    thread_ = std::jthread([this](std::stop_token stop) { release_until_stopped(std::move(stop)); });
}

ResidentPageLimit::~ResidentPageLimit() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

void ResidentPageLimit::release_until_stopped(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        // The always-false predicate makes this a sleep of kReleaseInterval that a stop request
        // cuts short.
        wake_.wait_for(lock, stop, kReleaseInterval, [] { return false; });
        input_.release_before(input_.view().size());
    }
}

}  // namespace vantiro
