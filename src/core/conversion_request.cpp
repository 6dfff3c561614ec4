#include "core/conversion_request.hpp"

#include "core/formats.hpp"

namespace vantiro {

std::string_view Format::name() const noexcept {
    switch (family) {
        case FormatFamily::Obs80:
            return FORMAT_OBS80;
        case FormatFamily::AdesXml:
            return version == AdesVersion::V2017 ? FORMAT_ADES_XML_2017 : FORMAT_ADES_XML_2022;
        case FormatFamily::AdesPsv:
            return version == AdesVersion::V2017 ? FORMAT_ADES_PSV_2017 : FORMAT_ADES_PSV_2022;
    }
    return FORMAT_OBS80;
}

std::string_view version_text(AdesVersion version) noexcept {
    return version == AdesVersion::V2017 ? "2017" : "2022";
}

std::optional<Format> format_named(std::string_view name) noexcept {
    constexpr Format kFormats[] = {
        Format::obs80(),
        Format::ades_xml(AdesVersion::V2017),
        Format::ades_xml(AdesVersion::V2022),
        Format::ades_psv(AdesVersion::V2017),
        Format::ades_psv(AdesVersion::V2022),
    };
    for (const Format format : kFormats) {
        if (format.name() == name) return format;
    }
    return std::nullopt;
}

std::optional<Format> parse_format(std::string_view spelling) { return format_named(normalize_target(spelling)); }

std::optional<BlockMode> block_mode_named(std::string_view name) noexcept {
    for (const BlockMode mode : {BlockMode::Merge, BlockMode::Separate}) {
        if (name == block_mode_name(mode)) return mode;
    }
    return std::nullopt;
}

std::string_view block_mode_name(BlockMode mode) noexcept { return mode == BlockMode::Separate ? "separate" : "merge"; }

}  // namespace vantiro
