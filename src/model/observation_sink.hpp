#pragma once
// Where a reader hands its observations, one at a time, as it reads them.

#include <cstddef>
#include <vector>

#include "model/document.hpp"

namespace vantiro {

class ObservationSink {
public:
    ObservationSink() = default;
    ObservationSink(const ObservationSink&) = delete;
    ObservationSink& operator=(const ObservationSink&) = delete;
    virtual ~ObservationSink() = default;

    // One observation read, starting on input line `line_number` (0 where the reader cannot
    // tell). It is the reader's own record, refilled for the next observation once the call returns.
    virtual void add(const Observation& observation, std::size_t line_number) = 0;

    // Whether the sink still wants observations. Once it does not, a reader may skip reading
    // them (it still reads the header) and may stop early where nothing of the header can follow.
    virtual bool wants_observations() const { return true; }
};

// Keeps every observation in a list: what the whole-document readers give.
class ObservationList final : public ObservationSink {
public:
    explicit ObservationList(std::vector<Observation>& observations) noexcept : observations_(observations) {}
    void add(const Observation& observation, std::size_t) override { observations_.push_back(observation); }

private:
    std::vector<Observation>& observations_;
};

}  // namespace vantiro
