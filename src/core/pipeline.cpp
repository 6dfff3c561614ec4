// The conversion pipeline: resolve the source format, read it into a document, write the target.
// This is the one place that knows every format's reader and writer.

#include "core/pipeline.hpp"

#include <filesystem>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/psv/psv.hpp"
#include "model/normalize.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// Reads a text whose source format is already resolved.
AstrometryDocument parse_resolved(std::string_view text, const std::string& format) {
    if (format == FORMAT_OBS80) return parse_obs80(text);
    if (format.starts_with("ades-xml")) return parse_ades_xml(text);
    if (format.starts_with("ades-psv")) return parse_ades_psv(text, format.ends_with("2017") ? "2017" : "2022");
    throw ConversionError("Unknown source format: " + format);
}

std::string write_converted(AstrometryDocument document, const std::string& target,
                            bool include_provisional_with_number) {
    if (document.observations.empty()) throw ConversionError("No supported observations found.");
    normalize_document(document);
    return write_document(document, target, include_provisional_with_number);
}

// Every block is read as the format resolved for the whole text: a later PSV block that does not
// repeat the version line is still read as the version the text names.
std::string convert_blocks_separately(const std::vector<std::string>& blocks, const std::string& source,
                                      const std::string& target, bool include_provisional_with_number) {
    std::string output;
    for (const std::string& block : blocks) {
        const std::string converted =
            write_converted(parse_resolved(block, source), target, include_provisional_with_number);
        const std::string_view result = text::trim_right(converted);
        if (result.empty()) continue;
        if (!output.empty()) output += "\n\n";
        output += result;
    }
    output += '\n';
    return output;
}

AstrometryDocument read_blocks_merged(const std::vector<std::string>& blocks, const std::string& source) {
    std::vector<AstrometryDocument> documents;
    documents.reserve(blocks.size());
    for (const std::string& block : blocks) documents.push_back(parse_resolved(block, source));
    return merge_documents(std::move(documents));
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
    return parse_resolved(text, resolve_source_format(text, source_format, filename));
}

std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number) {
    const std::string target = normalize_target(target_format);
    if (target == FORMAT_OBS80) return write_obs80(document, include_provisional_with_number);
    if (target == FORMAT_ADES_XML_2017) return write_ades_xml(document, "2017");
    if (target == FORMAT_ADES_XML_2022) return write_ades_xml(document, "2022");
    if (target == FORMAT_ADES_PSV_2017) return write_ades_psv(document, "2017");
    if (target == FORMAT_ADES_PSV_2022) return write_ades_psv(document, "2022");
    throw ConversionError("Unknown target format: " + target);
}

std::string convert_text(std::string_view text, std::string_view target_format, std::string_view source_format,
                         std::string_view filename, std::string_view block_mode,
                         bool include_provisional_with_number) {
    const std::string target = normalize_target(target_format);
    const std::string source = resolve_source_format(text, source_format, filename);

    // Counting first spares a copy of the text when it is one block, the usual case.
    if (count_ades_blocks(text, source, filename) <= 1) {
        return write_converted(parse_resolved(text, source), target, include_provisional_with_number);
    }
    const std::vector<std::string> blocks = split_ades_blocks(text, source, filename);
    if (block_mode == "separate") {
        return convert_blocks_separately(blocks, source, target, include_provisional_with_number);
    }
    if (block_mode != "merge") throw ConversionError("Unknown ADES block mode: " + std::string(block_mode));
    return write_converted(read_blocks_merged(blocks, source), target, include_provisional_with_number);
}

std::string convert_file(const std::string& input_path, const std::string& output_path,
                         std::string_view target_format, std::string_view source_format,
                         bool include_provisional_with_number) {
    const std::string text = read_text(input_path);
    const std::string filename = std::filesystem::path(input_path).filename().string();
    std::string output =
        convert_text(text, target_format, source_format, filename, "merge", include_provisional_with_number);
    write_text(output_path, output);
    return output;
}

}  // namespace vantiro
