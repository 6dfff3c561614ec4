#pragma once
// Writing observations held elsewhere (in columns, for instance) in any of the five formats,
// with the writers and the target's limits a conversion uses.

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

// Writes `head`'s header and the observations of `source` in `target`. What the target cannot
// hold goes to `left_out`, as a conversion reports it. Throws ConversionError "No supported
// observations found." when no observation was written, and what the writers throw.
void write_observations(const AstrometryDocument& head, ObservationSource& source, Format target,
                        bool include_provisional_with_number, TextOutput& output, SkippedLines* left_out);

}  // namespace vantiro
