#pragma once
// Writing observations held elsewhere (a conversion's reading or spool, columns) in any of the
// five formats: the one place that knows every format's writer, with the target's limits.

#include <string_view>

#include "core/conversion_request.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"

namespace vantiro {

// Observations that can be handed out again from the first, as often as a writer needs them
// (a PSV target takes one pass to learn its columns and one per table).
class ObservationSource {
public:
    ObservationSource() = default;
    ObservationSource(const ObservationSource&) = delete;
    ObservationSource& operator=(const ObservationSource&) = delete;
    virtual ~ObservationSource() = default;

    // Hands every observation to `sink`, in order, numbered from 1.
    virtual void replay(ObservationSink& sink) = 0;
};

class PsvLayout;

// What a writer must know before the first observation: the header, the first station any
// observation names (a header without an observatory code falls back on it) and, for a PSV
// target, the columns.
struct WritingPlan {
    const AstrometryDocument& head;
    std::string_view first_station;
    const PsvLayout* layout = nullptr;
};

// Writes `head`'s header and the observations of `source` in `target`. What the target cannot
// hold goes to `left_out`, as a conversion reports it. Throws ConversionError "No supported
// observations found." when no observation was written, and what the writers throw.
void write_observations(const AstrometryDocument& head, ObservationSource& source, Format target,
                        bool include_provisional_with_number, TextOutput& output, SkippedLines* left_out);
// The same with the plan known: `source` is replayed once, and once more for the radar table of
// a PSV target. `plan.layout` must be given for a PSV target.
void write_observations(const WritingPlan& plan, ObservationSource& source, Format target,
                        bool include_provisional_with_number, TextOutput& output, SkippedLines* left_out);

}  // namespace vantiro
