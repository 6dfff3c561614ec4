#pragma once
// Reading a text of any format into an observation sink: the one place that knows every format's
// reader. Callers that keep the observations in a form of their own (columns, for instance)
// rather than convert them read a whole input.

#include <string_view>

#include "core/examined_input.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_record_fields.hpp"
#include "model/document.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"

namespace vantiro {

struct ReadingOptions {
    text::ProgressSink* progress = nullptr;
    // Which fields of an 80-column line are kept: by default every one, the archive's too.
    Obs80Fields obs80_fields = Obs80Fields::Archive;
    // Whether an 80-column line is kept with its observation (for a writer that reuses it).
    RawObs80Lines raw_obs80_lines = RawObs80Lines::Drop;
};

// Reads `text` as `source`, handing each observation to `sink` and the rest of the document to
// `head`.
void read_text_as(std::string_view text, Format source, ObservationSink& sink, AstrometryDocument& head,
                  const ReadingOptions& options = {});

// Reads the whole input as one document (its blocks not split), handing each observation to
// `sink`; gives the header, the skipped lines and the warnings. Throws ConversionError for an
// input whose format cannot be read.
AstrometryDocument read_observations(const ExaminedInput& input, ObservationSink& sink,
                                     const ReadingOptions& options = {});

}  // namespace vantiro
