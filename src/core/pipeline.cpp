// The conversion pipeline: resolve the source format, read it into a document, write the target.
// This is the one place that knows every format's reader and writer.

#include "core/pipeline.hpp"

#include <filesystem>

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/psv/psv.hpp"
#include "model/normalize.hpp"

namespace vantiro {
namespace {

// Reads a text whose source format is already resolved.
AstrometryDocument parse_resolved(std::string_view text, const std::string& format) {
    if (format == FORMAT_OBS80) return parse_obs80(text);
    if (format.starts_with("ades-xml")) return parse_ades_xml(text);
    if (format.starts_with("ades-psv")) return parse_ades_psv(text, format.ends_with("2017") ? "2017" : "2022");
    throw ConversionError("Unknown source format: " + format);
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
                         std::string_view filename, std::string_view /*block_mode*/,
                         bool include_provisional_with_number) {
    const std::string target = normalize_target(target_format);
    const std::string source = resolve_source_format(text, source_format, filename);

    AstrometryDocument document = parse_resolved(text, source);
    if (document.observations.empty()) throw ConversionError("No supported observations found.");
    normalize_document(document);
    return write_document(document, target, include_provisional_with_number);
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
