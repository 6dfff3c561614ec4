#pragma once
// Merging the documents read from the blocks of one input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/document.hpp"

namespace vantiro {

// What makes two observations the same: identifiers, time and station trimmed, coordinates
// rounded to 10 decimals, magnitude, band and mode trimmed. Texts compare exactly, letter case
// included.
struct ObservationKey {
    std::array<std::string, 9> texts;
    std::optional<double> ra_deg;
    std::optional<double> dec_deg;

    // A not-a-number coordinate equals nothing, not even itself.
    bool operator==(const ObservationKey& other) const noexcept = default;
};

ObservationKey _observation_key(const Observation& observation);

struct ObservationKeyHash {
    std::size_t operator()(const ObservationKey& key) const noexcept;
};

// Merges documents one at a time, so that a block's document can go as soon as it is merged:
// merge_documents over a list gives the same document as add() for each, then finish().
class DocumentMerger {
public:
    // `expected_observations` reserves room for that many observations (a bound, not a limit).
    explicit DocumentMerger(std::size_t expected_observations = 0);
    DocumentMerger(const DocumentMerger&) = delete;
    DocumentMerger& operator=(const DocumentMerger&) = delete;
    ~DocumentMerger();

    void add(AstrometryDocument document);
    AstrometryDocument finish() &&;

    // The merged list, for a reader to append a block's observations to where they will stay;
    // add_appended() must follow every block.
    std::vector<Observation>& observations() noexcept { return merged_.observations; }
    // add() for a block whose observations were appended to observations() from `first` on;
    // `block` holds the rest of its document.
    void add_appended(AstrometryDocument block, std::size_t first);

private:
    class TakenKeys;

    AstrometryDocument merged_;
    bool empty_ = true;
    std::unique_ptr<TakenKeys> taken_;
};

// Tells the first observation of each key from its duplicates without keeping the observations:
// each key taken is kept as a 128-bit hash of it (16 bytes), so that memory grows by at most a
// few tens of bytes per observation however long its texts. Two different keys count as the
// same only if their 128-bit hashes agree.
class DuplicateObservations {
public:
    // `expected_observations` sizes the table (a bound, not a limit).
    explicit DuplicateObservations(std::size_t expected_observations = 0);

    // Whether `observation` is the first with its key; an observation with a coordinate that is
    // no number always is.
    bool is_first(const Observation& observation);

private:
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        bool empty() const noexcept { return low == 0 && high == 0; }
        bool operator==(const Key&) const noexcept = default;
    };

    void grow();

    std::vector<Key> slots_;
    std::size_t used_ = 0;
};

// Adds the source header to the target: the first non-empty observatory code, telescope, network
// and acknowledgement lines stay; contact lines, observers, measurers and comments are appended;
// non-empty submitter and telescope sub-fields replace those of the same name.
void _merge_header(Header& target, const Header& source);

}  // namespace vantiro
