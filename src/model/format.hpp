#pragma once
// The five formats a document is read from or written in, and the ADES versions.

#include <optional>
#include <string_view>

namespace vantiro {

inline constexpr std::string_view FORMAT_OBS80 = "obs80";
inline constexpr std::string_view FORMAT_ADES_XML_2017 = "ades-xml-2017";
inline constexpr std::string_view FORMAT_ADES_XML_2022 = "ades-xml-2022";
inline constexpr std::string_view FORMAT_ADES_PSV_2017 = "ades-psv-2017";
inline constexpr std::string_view FORMAT_ADES_PSV_2022 = "ades-psv-2022";

enum class FormatFamily { Obs80, AdesXml, AdesPsv };
enum class AdesVersion { V2017, V2022 };

// One of the five formats a document can be written in. The version of an OBS80 format is
// meaningless and always V2022, so that equal formats compare equal.
struct Format {
    FormatFamily family = FormatFamily::Obs80;
    AdesVersion version = AdesVersion::V2022;

    static constexpr Format obs80() noexcept { return {FormatFamily::Obs80, AdesVersion::V2022}; }
    static constexpr Format ades_xml(AdesVersion version) noexcept { return {FormatFamily::AdesXml, version}; }
    static constexpr Format ades_psv(AdesVersion version) noexcept { return {FormatFamily::AdesPsv, version}; }

    bool is_obs80() const noexcept { return family == FormatFamily::Obs80; }
    bool is_ades_xml() const noexcept { return family == FormatFamily::AdesXml; }
    bool is_ades_psv() const noexcept { return family == FormatFamily::AdesPsv; }

    // "obs80", "ades-xml-2017", "ades-xml-2022", "ades-psv-2017" or "ades-psv-2022".
    std::string_view name() const noexcept;

    friend bool operator==(const Format&, const Format&) = default;
};

// "2017" or "2022", as the ADES texts write the version.
std::string_view version_text(AdesVersion version) noexcept;

// The version the `version` attribute of an ADES XML root names: 2017 for any text starting
// with "2017" ("2017.1" too), 2022 for any other.
AdesVersion xml_version_named(std::string_view attribute) noexcept;

// The format one of the five names stands for; nothing for any other text (aliases included:
// user spellings go through parse_format).
std::optional<Format> format_named(std::string_view name) noexcept;

}  // namespace vantiro
