#pragma once
// Merging the documents read from the blocks of one input.

#include <array>
#include <cstddef>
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

// Adds the source header to the target: the first non-empty observatory code, telescope, network
// and acknowledgement lines stay; contact lines, observers, measurers and comments are appended;
// non-empty submitter and telescope sub-fields replace those of the same name.
void _merge_header(Header& target, const Header& source);

}  // namespace vantiro
