#pragma once
// Keeps a mapped input from staying resident while it is read.

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "core/files/input_text.hpp"

namespace vantiro {

// While it lives, a thread lets every page of a mapped input go a few times a second. A page read
// again comes back from the file (the mapping is private and never written), so the readers see
// the same text; the memory the input holds stays near what is read between two releases instead
// of growing to the whole file, however many passes read it. Does nothing for a decoded input.
class ResidentPageLimit {
public:
    explicit ResidentPageLimit(const InputText& input);
    ResidentPageLimit(const ResidentPageLimit&) = delete;
    ResidentPageLimit& operator=(const ResidentPageLimit&) = delete;
    ~ResidentPageLimit();

private:
    void release_until_stopped(std::stop_token stop);

    const InputText& input_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;  // last: it starts once the members it uses exist
};

}  // namespace vantiro
