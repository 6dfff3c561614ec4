// The conversion pipeline: the examined input converted in one streaming pass (or block by block,
// a pass per block), and the whole-document reading and writing. With streaming_conversion, the one place that knows
// every format's reader and writer.

#include "core/pipeline.hpp"

#include <optional>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/observation_reading.hpp"
#include "core/psv/psv.hpp"
#include "core/separate_blocks.hpp"
#include "core/streaming_conversion.hpp"
#include "model/normalize.hpp"
#include "text/progress.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The format `source` is read as; throws for a text no reader takes.
Format readable_source(const DetectedFormat& source) {
    if (const std::optional<Format> format = source.readable()) return *format;
    throw ConversionError("Unknown source format: " + std::string(source.name()));
}

}  // namespace

void convert(const ConversionRequest& request, const ExaminedInput& input, TextOutput& output,
             text::ProgressSink* progress, SkippedLines* skipped) {
    const Format source = readable_source(input.source());
    if (request.block_mode == BlockMode::Separate && input.blocks().size() > 1) {
        return convert_blocks_separately(request, input, source, output, progress, skipped);
    }
    StreamingConversion conversion(input, source, request.target, request.options);
    conversion.run(output, progress, skipped);
}

std::string convert(const ConversionRequest& request, const ExaminedInput& input, text::ProgressSink* progress,
                    SkippedLines* skipped) {
    StringOutput output;
    convert(request, input, output, progress, skipped);
    return std::move(output).take();
}

std::string convert(const ConversionRequest& request, std::string_view text, text::ProgressSink* progress,
                    SkippedLines* skipped) {
    return convert(request, ExaminedInput(text, request), progress, skipped);
}

AstrometryDocument parse(const ExaminedInput& input) {
    // The reader gives the rest of the document as a whole, so the observations gather apart.
    std::vector<Observation> observations;
    ObservationList list(observations);
    AstrometryDocument document;
    read_text_as(input.text(), readable_source(input.source()), list, document,
                 ReadingOptions{nullptr, Obs80Fields::Submission, RawObs80Lines::Keep});
    document.observations = std::move(observations);
    return document;
}

void write_document(const AstrometryDocument& document, Format target, bool include_provisional_with_number,
                    TextOutput& output) {
    switch (target.family) {
        case FormatFamily::Obs80:
            return write_obs80(document, include_provisional_with_number, output);
        case FormatFamily::AdesXml:
            return write_ades_xml(document, version_text(target.version), output);
        case FormatFamily::AdesPsv:
            return write_ades_psv(document, version_text(target.version), output);
    }
}

}  // namespace vantiro
