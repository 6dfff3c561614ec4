// The conversion pipeline: the examined input converted in one streaming pass (or block by block,
// a pass per block).

#include "core/pipeline.hpp"

#include <optional>

#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/separate_blocks.hpp"
#include "core/streaming_conversion.hpp"
#include "text/progress.hpp"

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

}  // namespace vantiro
