#pragma once
// Observations kept for a conversion that must hand them on more than once (a PSV table learns
// its columns from every observation before it writes the first row; a merge learns every
// block's context before it writes one observation): the input is read once, each observation
// goes to the spool as a compact binary record, and every later pass replays the records, which
// costs a small part of reading the input again. Memory stays flat: beyond a few megabytes the
// records move to an unnamed temporary file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/files/spooled_output.hpp"
#include "model/document.hpp"

namespace vantiro {

// One observation as replayed: the record, the input line it starts on (0 when unknown) and the
// block it was read from.
struct SpooledObservation {
    const Observation& observation;
    std::size_t line_number;
    std::size_t block;
};

class ObservationSpool {
public:
    // Records beyond `memory_bytes` go to a temporary file.
    explicit ObservationSpool(std::size_t memory_bytes = std::size_t{8} << 20) : records_(memory_bytes) {}
    ObservationSpool(const ObservationSpool&) = delete;
    ObservationSpool& operator=(const ObservationSpool&) = delete;

    void add(const Observation& observation, std::size_t line_number, std::size_t block);
    std::size_t size() const noexcept {
        std::size_t count = 0;
        for (const ObservationSpool* part = this; part != nullptr; part = part->later_.get()) count += part->count_;
        return count;
    }

    // The records of `later` (filled elsewhere, as of a later part of the same input) follow those
    // added here, their blocks counted on from `blocks_before`. Only once, when every add is done.
    void append(std::unique_ptr<ObservationSpool> later, std::size_t blocks_before) noexcept {
        later_ = std::move(later);
        later_blocks_before_ = blocks_before;
    }

    // Hands every observation added to `visit`, in order, as a SpooledObservation whose record
    // is refilled for the next once the call returns. Can be called again.
    template <typename Visit>
    void replay(Visit&& visit) {
        std::size_t blocks_before = 0;
        for (ObservationSpool* part = this; part != nullptr; part = part->later_.get()) {
            part->replay_own(visit, blocks_before);
            blocks_before += part->later_blocks_before_;
        }
    }

private:
    // The records added to this spool itself, their blocks counted on from `blocks_before`.
    template <typename Visit>
    void replay_own(Visit& visit, std::size_t blocks_before) {
        Replay replaying;
        records_.read_back([&](std::string_view piece) {
            replaying.pending.append(piece);
            std::size_t at = 0;
            while (replaying.next(at)) {
                visit(SpooledObservation{replaying.observation, replaying.line, replaying.block + blocks_before});
            }
            replaying.pending.erase(0, at);
        });
    }

    // Decodes the records of `pending` one at a time into one reused observation.
    struct Replay {
        std::string pending;
        Observation observation;
        std::size_t line = 0;
        std::size_t block = 0;
        // Decodes the record at `at` when it is whole, moving `at` past it.
        bool next(std::size_t& at);
    };

    SpooledOutput records_;
    std::string record_;  // the record being encoded, reused
    std::size_t count_ = 0;
    std::unique_ptr<ObservationSpool> later_;
    std::size_t later_blocks_before_ = 0;
};

}  // namespace vantiro
