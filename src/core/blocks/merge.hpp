#pragma once
// Merging the documents read from the blocks of one input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/blocks/zeroed_table.hpp"
#include "model/document.hpp"

namespace vantiro {

// Merges documents one at a time, so that a block's document can go as soon as it is merged.
class DocumentMerger {
public:
    // `expected_observations` reserves room for that many observations (a bound, not a limit).
    explicit DocumentMerger(std::size_t expected_observations = 0);
    DocumentMerger(const DocumentMerger&) = delete;
    DocumentMerger& operator=(const DocumentMerger&) = delete;
    ~DocumentMerger();

    // `first_line`: the block's first line in the input, for the report (0 when not known).
    void add(AstrometryDocument document, std::size_t first_line = 0);
    // The merged document. Its `skipped` holds, besides the blocks' own, every context entry of a
    // block that the merged context could not hold and every observation dropped as a duplicate
    // that differs from the one kept.
    AstrometryDocument finish() &&;

private:
    class TakenKeys;

    // Merges a block whose observations were appended to the merged list from `first` on;
    // `block` holds the rest of its document.
    void add_appended(AstrometryDocument block, std::size_t first, std::size_t first_line);

    AstrometryDocument merged_;
    bool empty_ = true;
    std::size_t blocks_ = 0;
    std::unique_ptr<TakenKeys> taken_;
    SkippedLines differing_;  // the one entry counting the differing duplicates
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
    // no number always is. A duplicate that differs from the first in any field (its remarks,
    // catalogue, uncertainties, ...) is counted in differing(); `line_number` is its input line.
    bool is_first(const Observation& observation, std::size_t line_number = 0);

    // The duplicates dropped that differ from the observation kept: one entry counting them,
    // the first as its example; empty when there were none.
    const SkippedLines& differing() const noexcept { return differing_; }

private:
    struct Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::uint64_t content = 0;  // a hash of every field, not only the key's
        bool empty() const noexcept { return low == 0 && high == 0; }
        bool same_key(const Key& other) const noexcept { return low == other.low && high == other.high; }
    };

    void grow();

    ZeroedTable<Key> slots_;
    std::size_t used_ = 0;
    SkippedLines differing_;
};

// The reasons a merge reports; each line of the report goes on after ": " with its details.
inline constexpr std::string_view kDifferingDuplicate =
    "observation dropped as a duplicate that differs from the one kept (--blocks separate keeps both)";
inline constexpr std::string_view kContextNotHeld =
    "context entry the merged block cannot hold left out (--blocks separate keeps it)";

// The report entry of a differing duplicate: `observation` is the one dropped.
SkippedLine differing_duplicate(const Observation& observation, std::size_t line_number);

// Adds the source header to the target: the first non-empty observatory code, telescope, network
// and acknowledgement lines stay; contact lines, observers, measurers and comments are appended;
// non-empty submitter and telescope sub-fields replace those of the same name. Gives what of the
// source the target could not take: an observatory code, telescope, network or acknowledgement
// line other than the one kept, a sub-field or context entry of the same name whose value
// differs. Each is described as "group entry value (kept: value)".
std::vector<std::string> merge_header_reporting(Header& target, const Header& source);

}  // namespace vantiro
