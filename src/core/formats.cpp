// Format names: the alias table and the compatibility of a selected and a detected format.

#include "core/formats.hpp"

#include "core/errors.hpp"
#include "text/case.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view kTargetFormats[] = {
    FORMAT_OBS80, FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017, FORMAT_ADES_PSV_2022,
};

// Spellings that normalize_target maps to a format name. Matching is exact after lowering and
// trimming, so " XML " becomes the ADES XML 2022 name.
constexpr FormatAlias kAliases[] = {
    {"xml", FORMAT_ADES_XML_2022},   {"ades", FORMAT_ADES_XML_2022},  {"ades-xml", FORMAT_ADES_XML_2022},
    {"psv", FORMAT_ADES_PSV_2022},   {"ades-psv", FORMAT_ADES_PSV_2022}, {"mpc1992", FORMAT_OBS80},
    {"mpc80", FORMAT_OBS80},         {"80col", FORMAT_OBS80},         {"80-column", FORMAT_OBS80},
};

// This is both the name of a detection result (a PSV text naming no version) and an alias of ADES
// PSV 2022, so the functions below must tell the two apart.
constexpr std::string_view kUndeterminedPsv = "ades-psv";

std::string lower_trimmed(std::string_view format) { return std::string(text::trim(text::to_lower(format))); }

}  // namespace

std::span<const std::string_view> target_formats() noexcept { return kTargetFormats; }
std::span<const FormatAlias> format_aliases() noexcept { return kAliases; }

std::string normalize_target(std::string_view format) {
    std::string name = lower_trimmed(format);
    for (const FormatAlias& entry : kAliases) {
        if (name == entry.alias) return std::string(entry.format);
    }
    return name;
}

bool formats_compatible(std::string_view selected, std::string_view detected) {
    const std::string selected_format = normalize_target(selected);
    const std::string lowered_detected = lower_trimmed(detected);
    // A detected "ades-psv" is not resolved through the alias to PSV 2022, so that it keeps
    // meaning "no version".
    const std::string detected_format =
        lowered_detected == kUndeterminedPsv ? lowered_detected : normalize_target(lowered_detected);
    // The second case accepts any selected name beginning with "ades-psv" for a PSV text that
    // names no version.
    return selected_format == detected_format ||
           (detected_format == kUndeterminedPsv && selected_format.starts_with(kUndeterminedPsv));
}

std::optional<DetectedFormat> DetectedFormat::named(std::string_view name) noexcept {
    // These two names are tested before format_named, so they always give the versionless PSV and
    // other-root XML detections.
    if (name == kUndeterminedPsv) return ades_psv_without_version();
    if (name == "xml") return other_xml();
    if (const std::optional<Format> format = format_named(name)) return known(*format);
    return std::nullopt;
}

std::string_view DetectedFormat::name() const noexcept {
    switch (kind_) {
        case Kind::AdesPsvWithoutVersion:
            return kUndeterminedPsv;
        case Kind::OtherXml:
            return "xml";
        case Kind::Known:
            break;
    }
    return format_.name();
}

std::optional<Format> DetectedFormat::readable() const noexcept {
    if (kind_ == Kind::OtherXml) return std::nullopt;
    return format_;
}

bool formats_compatible(Format selected, const DetectedFormat& detected) noexcept {
    if (detected.kind() == DetectedFormat::Kind::AdesPsvWithoutVersion) return selected.is_ades_psv();
    return detected.kind() == DetectedFormat::Kind::OtherXml ? selected == Format::ades_xml(AdesVersion::V2022)
                                                             : detected.readable() == selected;
}

DetectedFormat resolve_source(std::optional<Format> selected, const DetectedFormat& detected) {
    if (!selected) return detected;
    if (!formats_compatible(*selected, detected)) {
        throw ConversionError("Selected source format '" + std::string(selected->name()) +
                              "' does not match detected format '" + std::string(detected.name()) + "'.");
    }
    // A compatible selection replaces the detection. A versionless PSV text selected as one PSV
    // version is read as that version, and an other-root XML text selected as ADES XML 2022
    // becomes Known.
    return DetectedFormat::known(*selected);
}

}  // namespace vantiro
