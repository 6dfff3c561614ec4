// The conversion pipeline: resolve the source format, read it into a document, write the target.
// This is the one place that knows every format's reader and writer.

#include "core/pipeline.hpp"

#include "core/streaming_conversion.hpp"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/blocks/merge.hpp"
#include "core/blocks/xml_blocks_merged.hpp"
#include "core/errors.hpp"
#include "core/files/input_text.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/psv/psv.hpp"
#include "model/normalize.hpp"
#include "text/progress.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// Reads a text whose source format is already resolved. An 80-column line is kept with its
// observation only when the target is OBS80, the one writer that can reuse it.
AstrometryDocument parse_resolved(std::string_view text, const std::string& format, text::ProgressSink* progress,
                                  std::string_view target = FORMAT_OBS80, bool archive = false) {
    if (format == FORMAT_OBS80) {
        return parse_obs80(text, progress, target == FORMAT_OBS80 ? RawObs80Lines::Keep : RawObs80Lines::Drop,
                           archive ? Obs80Fields::Archive : Obs80Fields::Submission);
    }
    if (format.starts_with("ades-xml")) return parse_ades_xml(text, progress);
    if (format.starts_with("ades-psv")) {
        return parse_ades_psv(text, format.ends_with("2017") ? "2017" : "2022", progress);
    }
    throw ConversionError("Unknown source format: " + format);
}

void write_converted(AstrometryDocument document, const std::string& target, bool include_provisional_with_number,
                     TextOutput& output, SkippedLines* skipped = nullptr) {
    if (document.observations.empty()) throw ConversionError("No supported observations found.");
    if (skipped != nullptr) skipped->insert(skipped->end(), document.skipped.begin(), document.skipped.end());
    normalize_document(document);
    write_document(document, target, include_provisional_with_number, output);
}

// Skipped lines are numbered as lines of the whole input.
AstrometryDocument parse_block(std::string_view text, const AdesBlockList& blocks, std::size_t index,
                               std::string& buffer, const std::string& source, const std::string& target,
                               text::ProgressSink* progress, std::size_t observations_before) {
    const std::string_view block = blocks.text(index, buffer);
    std::optional<text::PartProgress> part;
    if (progress != nullptr) part.emplace(*progress, observations_before, blocks.offset(index));
    AstrometryDocument document = parse_resolved(block, source, part ? &*part : nullptr, target);
    if (source.starts_with("ades-psv") && !document.skipped.empty()) {
        const std::size_t lines_before = block_first_line_number(text, blocks, index, block) - 1;
        for (SkippedLine& line : document.skipped) line.line_number += lines_before;
    }
    return document;
}

// Every block is read as the format resolved for the whole text: a later PSV block that does not
// repeat the version line is still read as the version the text names.
void convert_blocks_separately(std::string_view text, const AdesBlockList& blocks, const std::string& source, const std::string& target,
                               bool include_provisional_with_number, text::ProgressSink* progress,
                               TextOutput& output, SkippedLines* skipped) {
    std::string buffer;
    std::size_t observations = 0;
    bool first = true;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        AstrometryDocument document = parse_block(text, blocks, index, buffer, source, target, progress, observations);
        observations += document.observations.size();
        StringOutput converted;
        write_converted(std::move(document), target, include_provisional_with_number, converted, skipped);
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

std::string resolve_source_format(std::string_view text, std::string_view source_format,
                                  std::string_view filename) {
    std::string detected = detect_format_text(text, filename);
    if (source_format.empty()) return detected;
    std::string selected = normalize_target(source_format);
    if (!formats_compatible(selected, detected)) {
        throw ConversionError("Selected source format '" + selected + "' does not match detected format '" +
                              detected + "'.");
    }
    return selected;
}

AstrometryDocument parse_text(std::string_view text, std::string_view source_format, std::string_view filename) {
    return parse_resolved(text, resolve_source_format(text, source_format, filename), nullptr);
}

std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number) {
    StringOutput output;
    write_document(document, target_format, include_provisional_with_number, output);
    return std::move(output).take();
}

void write_document(const AstrometryDocument& document, std::string_view target_format,
                    bool include_provisional_with_number, TextOutput& output) {
    const std::string target = normalize_target(target_format);
    if (target == FORMAT_OBS80) return write_obs80(document, include_provisional_with_number, output);
    if (target == FORMAT_ADES_XML_2017) return write_ades_xml(document, "2017", output);
    if (target == FORMAT_ADES_XML_2022) return write_ades_xml(document, "2022", output);
    if (target == FORMAT_ADES_PSV_2017) return write_ades_psv(document, "2017", output);
    if (target == FORMAT_ADES_PSV_2022) return write_ades_psv(document, "2022", output);
    throw ConversionError("Unknown target format: " + target);
}

std::string convert_text(std::string_view text, std::string_view target_format, std::string_view source_format,
                         std::string_view filename, std::string_view block_mode,
                         bool include_provisional_with_number, text::ProgressSink* progress,
                         SkippedLines* skipped, bool archive) {
    StringOutput output;
    convert_text_to(output, text, target_format, source_format, filename, block_mode, include_provisional_with_number,
                    progress, skipped, archive);
    return std::move(output).take();
}

void convert_text_to(TextOutput& output, std::string_view text, std::string_view target_format,
                     std::string_view source_format, std::string_view filename, std::string_view block_mode,
                     bool include_provisional_with_number, text::ProgressSink* progress,
                     SkippedLines* skipped, bool archive) {
    const std::string target = normalize_target(target_format);
    const std::string source = resolve_source_format(text, source_format, filename);

    const AdesBlockList blocks(text, source, filename);
    if (block_mode == "separate" && blocks.size() > 1) {
        return convert_blocks_separately(text, blocks, source, target, include_provisional_with_number, progress,
                                         output, skipped);
    }
    if (blocks.size() > 1 && block_mode != "merge" && block_mode != "separate") {
        throw ConversionError("Unknown ADES block mode: " + std::string(block_mode));
    }
    StreamingConversion(text, source, target, {include_provisional_with_number, archive}, &blocks)
        .run(output, progress, skipped);
}

std::string convert_file(const std::string& input_path, const std::string& output_path,
                         std::string_view target_format, std::string_view source_format,
                         bool include_provisional_with_number) {
    const InputText input = InputText::from_file(input_path);
    const std::string filename = std::filesystem::path(input_path).filename().string();
    std::string output =
        convert_text(input.view(), target_format, source_format, filename, "merge", include_provisional_with_number);
    write_text(output_path, output);
    return output;
}

}  // namespace vantiro
