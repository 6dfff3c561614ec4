#pragma once
// Merging the documents read from the blocks of one input.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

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

// Adds the source header to the target: the first non-empty observatory code, telescope, network
// and acknowledgement lines stay; contact lines, observers, measurers and comments are appended;
// non-empty submitter and telescope sub-fields replace those of the same name.
void _merge_header(Header& target, const Header& source);

}  // namespace vantiro
