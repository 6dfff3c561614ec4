#pragma once
// Reading a whole input into an observation sink, for callers that keep the observations in a
// form of their own (columns, for instance) rather than convert them.

#include "core/examined_input.hpp"
#include "core/obs80/obs80_record_fields.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"

namespace vantiro {

struct ReadingOptions {
    text::ProgressSink* progress = nullptr;
    // Which fields of an 80-column line are kept: by default every one, the archive's too.
    Obs80Fields obs80_fields = Obs80Fields::Archive;
};

// Reads the whole input as one document (its blocks not split), handing each observation to
// `sink`; gives the header, the skipped lines and the warnings. Throws ConversionError for an
// input whose format cannot be read.
AstrometryDocument read_observations(const ExaminedInput& input, ObservationSink& sink,
                                     const ReadingOptions& options = {});

}  // namespace vantiro
