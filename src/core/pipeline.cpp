// The conversion pipeline: resolve the source format, read it into a document, write the target.
// This is the one place that knows every format's reader and writer.

#include "core/pipeline.hpp"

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

// A bound of the observations in a text, so that the merged list is allocated once.
std::size_t observations_at_most(std::string_view text, const std::string& format) {
    if (format.starts_with("ades-xml")) return ades_xml_observations_at_most(text);
    if (format.starts_with("ades-psv")) return ades_psv_observations_at_most(text);
    return 0;
}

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

// Reads block `index` of `blocks`, reporting its progress as progress through the whole input.
AstrometryDocument parse_block(const AdesBlockList& blocks, std::size_t index, std::string& buffer,
                               const std::string& source, const std::string& target, text::ProgressSink* progress,
                               std::size_t observations_before) {
    const std::string_view block = blocks.text(index, buffer);
    if (progress == nullptr) return parse_resolved(block, source, nullptr, target);
    text::PartProgress part(*progress, observations_before, blocks.offset(index));
    return parse_resolved(block, source, &part, target);
}

// Every block is read as the format resolved for the whole text: a later PSV block that does not
// repeat the version line is still read as the version the text names.
void convert_blocks_separately(const AdesBlockList& blocks, const std::string& source, const std::string& target,
                               bool include_provisional_with_number, text::ProgressSink* progress,
                               TextOutput& output, SkippedLines* skipped) {
    std::string buffer;
    std::size_t observations = 0;
    bool first = true;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        AstrometryDocument document = parse_block(blocks, index, buffer, source, target, progress, observations);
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

// Reads PSV block `index` with its observations appended straight to the merged list.
void merge_psv_block(const AdesBlockList& blocks, std::size_t index, std::string& buffer, const std::string& source,
                     text::ProgressSink* progress, std::size_t observations_before, DocumentMerger& merger) {
    const std::string_view block = blocks.text(index, buffer);
    const std::string_view version = source.ends_with("2017") ? "2017" : "2022";
    const std::size_t first = merger.observations().size();
    std::optional<text::PartProgress> part;
    if (progress != nullptr) part.emplace(*progress, observations_before, blocks.offset(index));
    AstrometryDocument document =
        parse_ades_psv_appending(block, version, merger.observations(), part ? &*part : nullptr);
    merger.add_appended(std::move(document), first);
}

// Each block's document is merged as soon as it is read, so that only one is held at a time.
AstrometryDocument read_blocks_merged(std::string_view text, const AdesBlockList& blocks, const std::string& source,
                                      const std::string& target, text::ProgressSink* progress) {
    DocumentMerger merger(observations_at_most(text, source));
    std::string buffer;
    std::size_t observations = 0;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        if (source.starts_with("ades-psv")) {
            merge_psv_block(blocks, index, buffer, source, progress, observations, merger);
            observations = merger.observations().size();
            continue;
        }
        AstrometryDocument document = parse_block(blocks, index, buffer, source, target, progress, observations);
        observations += document.observations.size();
        merger.add(std::move(document));
    }
    return std::move(merger).finish();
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

    // The obsBlock elements of one XML document merge in a single pass, without being cut out.
    if (block_mode == "merge" && source.starts_with("ades-xml")) {
        if (std::optional<AstrometryDocument> merged = read_xml_obs_blocks_merged(text, progress)) {
            return write_converted(std::move(*merged), target, include_provisional_with_number, output, skipped);
        }
    }
    const AdesBlockList blocks(text, source, filename);
    if (blocks.size() <= 1) {
        return write_converted(parse_resolved(text, source, progress, target, archive), target,
                               include_provisional_with_number, output, skipped);
    }
    if (block_mode == "separate") {
        return convert_blocks_separately(blocks, source, target, include_provisional_with_number, progress, output,
                                         skipped);
    }
    if (block_mode != "merge") throw ConversionError("Unknown ADES block mode: " + std::string(block_mode));
    write_converted(read_blocks_merged(text, blocks, source, target, progress), target,
                    include_provisional_with_number, output, skipped);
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
