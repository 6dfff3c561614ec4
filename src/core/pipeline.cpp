// The conversion pipeline: the examined input converted in one streaming pass (or block by block),
// and the whole-document reading and writing. With streaming_conversion, the one place that knows
// every format's reader and writer.

#include "core/pipeline.hpp"

#include <optional>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/psv/psv.hpp"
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

// Reads a text in the source format. An 80-column line is kept with its observation only when
// the target is OBS80, the one writer that can reuse it.
AstrometryDocument parse_resolved(std::string_view text, Format source, text::ProgressSink* progress,
                                  Format target = Format::obs80(), const ConversionOptions& options = {}) {
    switch (source.family) {
        case FormatFamily::Obs80:
            return parse_obs80(text, progress, target.is_obs80() ? RawObs80Lines::Keep : RawObs80Lines::Drop,
                               options.archive ? Obs80Fields::Archive : Obs80Fields::Submission);
        case FormatFamily::AdesXml:
            return parse_ades_xml(text, progress);
        case FormatFamily::AdesPsv:
            return parse_ades_psv(text, version_text(source.version), progress);
    }
    throw ConversionError("Unknown source format: " + std::string(source.name()));
}

void write_converted(AstrometryDocument document, const ConversionRequest& request, TextOutput& output,
                     SkippedLines* skipped = nullptr) {
    if (document.observations.empty()) throw ConversionError("No supported observations found.");
    if (skipped != nullptr) skipped->insert(skipped->end(), document.skipped.begin(), document.skipped.end());
    normalize_document(document);
    // The PSV writer reports the values its rows cannot hold.
    if (request.target.is_ades_psv()) {
        return write_ades_psv(document, version_text(request.target.version), output, skipped);
    }
    write_document(document, request.target, request.options.include_provisional_with_number, output);
}

// Reads block `index` of `blocks`, reporting its progress as progress through the whole input.
// Skipped lines are numbered as lines of the whole input.
AstrometryDocument parse_block(std::string_view text, const AdesBlockList& blocks, std::size_t index,
                               std::string& buffer, Format source, const ConversionRequest& request,
                               text::ProgressSink* progress, std::size_t observations_before) {
    const std::string_view block = blocks.text(index, buffer);
    std::optional<text::PartProgress> part;
    if (progress != nullptr) part.emplace(*progress, observations_before, blocks.offset(index));
    AstrometryDocument document = parse_resolved(block, source, part ? &*part : nullptr, request.target);
    if (!document.skipped.empty()) {
        const std::size_t lines_before = InputLines(text).before_block(blocks, index, block, source);
        for (SkippedLine& line : document.skipped) {
            if (line.line_number > 0) line.line_number += lines_before;
        }
    }
    return document;
}

// Every block is read as the format resolved for the whole text: a later PSV block that does not
// repeat the version line is still read as the version the text names.
void convert_blocks_separately(std::string_view text, const AdesBlockList& blocks, Format source,
                               const ConversionRequest& request, text::ProgressSink* progress, TextOutput& output,
                               SkippedLines* skipped) {
    std::string buffer;
    std::size_t observations = 0;
    bool first = true;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        AstrometryDocument document =
            parse_block(text, blocks, index, buffer, source, request, progress, observations);
        observations += document.observations.size();
        StringOutput converted;
        write_converted(std::move(document), request, converted, skipped);
        const std::string_view result = text::trim_right(converted.text());
        if (result.empty()) continue;
        if (!first) output.text() += "\n\n";
        first = false;
        output.text() += result;
        output.record_done();
    }
    output.text() += '\n';
}

}  // namespace

void convert(const ConversionRequest& request, const ExaminedInput& input, TextOutput& output,
             text::ProgressSink* progress, SkippedLines* skipped) {
    const Format source = readable_source(input.source());
    if (request.block_mode == BlockMode::Separate && input.blocks().size() > 1) {
        return convert_blocks_separately(input.text(), input.blocks(), source, request, progress, output, skipped);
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
    return parse_resolved(input.text(), readable_source(input.source()), nullptr);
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
