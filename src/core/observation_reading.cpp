/*
 * Sends a text to the reader of its format family and passes on only the options that reader
 * takes. read_observations first resolves the input's readable source format, throwing when there
 * is none, and records that format on the document it returns.
 */
#include "core/observation_reading.hpp"

#include <optional>
#include <string>

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"
#include "core/psv/psv.hpp"

namespace vantiro {

void read_text_as(std::string_view text, Format source, ObservationSink& sink, AstrometryDocument& head,
                  const ReadingOptions& options) {
    switch (source.family) {
        case FormatFamily::Obs80:
            // Only the 80-column reader takes the raw-line and field-selection options.
            return read_obs80(text, sink, head, options.progress, options.raw_obs80_lines, options.obs80_fields);
        case FormatFamily::AdesXml:
            return read_ades_xml(text, sink, head, options.progress);
        case FormatFamily::AdesPsv:
            return read_ades_psv(text, source.version, sink, head, options.progress);
    }
}

AstrometryDocument read_observations(const ExaminedInput& input, ObservationSink& sink, const ReadingOptions& options) {
    const std::optional<Format> source = input.source().readable();
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    AstrometryDocument head;
    read_text_as(input.text(), *source, sink, head, options);
    // The source format is set after the reader has filled `head`.
    head.source_format = *source;
    return head;
}

}  // namespace vantiro
