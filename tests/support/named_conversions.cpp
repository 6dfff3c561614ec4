/*
 * Offers conversion, parsing, validation and writing with formats, source and block mode given as
 * names, for tests. Names become a Format or a ConversionRequest through target_named and
 * source_request. The text is examined as an ExaminedInput, which settles the source format and
 * the blocks. That input is then parsed, converted or validated by the core pipeline. Unknown or
 * mismatched names throw ConversionError, with the spelling passed through normalize_target for
 * the message.
 */
#include "support/named_conversions.hpp"

#include <filesystem>
#include <optional>

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"
#include "core/examined_input.hpp"
#include "core/files/input_text.hpp"
#include "core/files/text_output.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/observation_reading.hpp"
#include "core/pipeline.hpp"
#include "core/psv/psv.hpp"

namespace vantiro {
namespace {

Format target_named(std::string_view target_format) {
    // parse_format gives nothing for a spelling it does not know, which is refused here.
    if (const std::optional<Format> target = parse_format(target_format)) return *target;
    throw ConversionError("Unknown target format: " + normalize_target(target_format));
}

// The selected source, nothing for automatic detection. A spelling of no format matches no
// detected format.
std::optional<Format> source_named(std::string_view text, std::string_view source_format, std::string_view filename) {
    // An empty name selects automatic detection.
    if (source_format.empty()) return std::nullopt;
    if (const std::optional<Format> source = parse_format(source_format)) return source;
    // A spelling that names no format is reported as a mismatch with the detected format.
    // Detection still runs, only to fill the message.
    throw ConversionError("Selected source format '" + normalize_target(source_format) +
                          "' does not match detected format '" + detect_format_text(text, filename) + "'.");
}

ConversionRequest source_request(std::string_view text, std::string_view source_format, std::string_view filename) {
    // Only source and filename are set. Callers fill the target, options and block mode
    // themselves.
    return ConversionRequest{.source = source_named(text, source_format, filename), .filename = std::string(filename)};
}

AstrometryDocument parse(const ExaminedInput& input) {
    const std::optional<Format> source = input.source().readable();
    // readable() is empty for a source that can be named but not read, and such a source is
    // refused by name.
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    // The reader gives the rest of the document as a whole, so the observations gather apart.
    std::vector<Observation> observations;
    // The reader fills the list and the document's other fields separately. The gathered
    // observations are moved into the document only after reading ends.
    ObservationList list(observations);
    AstrometryDocument document;
    read_text_as(input.text(), *source, list, document,
                 ReadingOptions{nullptr, Obs80Fields::Submission, RawObs80Lines::Keep});
    document.observations = std::move(observations);
    return document;
}

void write_whole_document(const AstrometryDocument& document, Format target, bool include_provisional_with_number,
                          TextOutput& output) {
    // Each case returns straight from the writer for its family. PSV and XML also pass the
    // target's version.
    switch (target.family) {
        case FormatFamily::Obs80:
            return write_obs80(document, include_provisional_with_number, output);
        case FormatFamily::AdesXml:
            return write_ades_xml(document, target.version, output);
        case FormatFamily::AdesPsv:
            return write_ades_psv(document, target.version, output);
    }
}

}  // namespace

// An unknown block mode is refused only for an input with several blocks, where it would matter.
ConversionRequest request_from_names(std::string_view text, std::string_view target_format,
                                     std::string_view source_format, std::string_view filename,
                                     std::string_view block_mode, bool include_provisional_with_number, bool archive) {
    ConversionRequest request = source_request(text, source_format, filename);
    request.target = target_named(target_format);
    request.options = {.include_provisional_with_number = include_provisional_with_number, .archive = archive};
    // A known block mode replaces the request's default.
    if (const std::optional<BlockMode> mode = block_mode_named(block_mode)) {
        request.block_mode = *mode;
    } else if (ExaminedInput(text, request).blocks().size() > 1) {
        throw ConversionError("Unknown ADES block mode: " + std::string(block_mode));
    }
    return request;
}

std::string resolve_source_format(std::string_view text, std::string_view source_format, std::string_view filename) {
    // Gives the name of the format that ExaminedInput settles on. When source_format is empty,
    // that is the detected format.
    return std::string(ExaminedInput(text, source_request(text, source_format, filename)).source().name());
}

AstrometryDocument parse_text(std::string_view text, std::string_view source_format, std::string_view filename) {
    return parse(ExaminedInput(text, source_request(text, source_format, filename)));
}

std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number) {
    // StringOutput gathers everything written, and take() moves the finished text out.
    StringOutput output;
    write_whole_document(document, target_named(target_format), include_provisional_with_number, output);
    return std::move(output).take();
}

std::string convert_text(std::string_view text, std::string_view target_format, std::string_view source_format,
                         std::string_view filename, std::string_view block_mode,
                         bool include_provisional_with_number, text::ProgressSink* progress,
                         SkippedLines* skipped, bool archive) {
    // The request is built, and may throw, before the text is examined again for the conversion
    // itself.
    const ConversionRequest request = request_from_names(text, target_format, source_format, filename, block_mode,
                                                         include_provisional_with_number, archive);
    // progress and skipped are passed through unchanged to convert.
    return convert(request, ExaminedInput(text, request), progress, skipped);
}

std::string convert_file(const std::string& input_path, const std::string& output_path,
                         std::string_view target_format, std::string_view source_format,
                         bool include_provisional_with_number) {
    const InputText input = InputText::from_file(input_path);
    // Only the final path component is used as the filename for detection and messages.
    const std::string filename = std::filesystem::path(input_path).filename().string();
    std::string output =
        convert_text(input.view(), target_format, source_format, filename, "merge", include_provisional_with_number);
    // The converted text is both written to output_path and returned.
    write_text(output_path, output);
    return output;
}

std::vector<std::string> validate_text(std::string_view text, std::string_view source_format,
                                       std::string_view filename) {
    // Gives the validation messages for the examined input.
    return validate(ExaminedInput(text, source_request(text, source_format, filename)));
}

}  // namespace vantiro
