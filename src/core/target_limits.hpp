#pragma once
// What a target format cannot hold of an observation, said as a changed or skipped line: an
// 80-column line needs a date, so an observation without obsTime is left out; ADES 2017 lacks
// the fields 2022 added, which are left out of the observation; an 80-column line holds only a
// reference that reads back from its columns. Each kind is one entry that counts its
// observations and shows the first.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"

namespace vantiro {

class TargetLimits {
public:
    explicit TargetLimits(Format target);

    // Whether the observation is written; what is left out of it goes to `report`.
    bool admit(const Observation& observation, std::size_t line, SkippedLines* report);

private:
    // Why an 80-column line cannot hold the observation (the entry of the report, its line still
    // to be set), or nullopt when it can.
    std::optional<SkippedLine> obs80_cannot_hold(const Observation& observation);
    bool keeps_fltr() const noexcept;
    // One entry for all observations whose fltr is left out, counting them.
    void note_fltr_left_out(const Observation& observation, std::size_t line, SkippedLines& report);
    // One entry per field left out (`why`: the reason), counting the observations that had it.
    void note_field_left_out(AdesFieldId id, std::string_view why, std::string_view value,
                             const Observation& observation, std::size_t line, SkippedLines& report);
    static constexpr std::string_view kFltrLeftOut = "PSV fltr column left out (no ADES field; only PSV 2022 keeps it)";

    Format target_;
    std::array<std::vector<AdesFieldId>, 2> newer_fields_;  // by ObservationKind
    std::string number_;
    std::string lines_;  // the trial lines of an observation that needs more than the compact line
    struct FieldEntry {
        AdesFieldId field;
        std::size_t index;  // in the report
    };
    std::vector<FieldEntry> field_entries_;
    std::size_t fltr_entry_ = static_cast<std::size_t>(-1);
};

// Hands every observation the target can hold to a writer, counting them.
template <typename Writer>
class WritingSink final : public ObservationSink {
public:
    WritingSink(Writer& writer, Format target, SkippedLines* left_out) : writer_(writer), limits_(target), left_out_(left_out) {}
    void add(const Observation& observation, std::size_t line_number) override {
        if (!limits_.admit(observation, line_number, left_out_)) return;
        ++observations_;
        if constexpr (requires { writer_.add(observation, line_number); }) {
            writer_.add(observation, line_number);
        } else {
            writer_.add(observation);
        }
    }
    std::size_t observations() const noexcept { return observations_; }

private:
    Writer& writer_;
    TargetLimits limits_;
    SkippedLines* left_out_;
    std::size_t observations_ = 0;
};

}  // namespace vantiro
