/*
 * Gives each of the five formats its name and parses a name back by comparing against name()
 * itself, so the two directions cannot disagree.
 */
#include "model/format.hpp"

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
    // Reached only by a family value outside the three enumerators, which is then named as OBS80.
    return FORMAT_OBS80;
}

std::string_view version_text(AdesVersion version) noexcept {
    return version == AdesVersion::V2017 ? "2017" : "2022";
}

AdesVersion xml_version_named(std::string_view attribute) noexcept {
    // "2017" and "2017.1" give V2017; "2022", "2016" and the empty text give V2022.
    return attribute.starts_with("2017") ? AdesVersion::V2017 : AdesVersion::V2022;
}

std::optional<Format> format_named(std::string_view name) noexcept {
    constexpr Format kFormats[] = {
        Format::obs80(),
        Format::ades_xml(AdesVersion::V2017),
        Format::ades_xml(AdesVersion::V2022),
        Format::ades_psv(AdesVersion::V2017),
        Format::ades_psv(AdesVersion::V2022),
    };
    // A linear, case-sensitive scan over the five formats: "OBS80" or "ades-xml" gives nothing.
    for (const Format format : kFormats) {
        if (format.name() == name) return format;
    }
    return std::nullopt;
}

}  // namespace vantiro
