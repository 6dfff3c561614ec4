#pragma once
// Format identifiers, aliases and detection.

#include <span>
#include <string>
#include <string_view>

namespace vantiro {

inline constexpr std::string_view FORMAT_OBS80 = "obs80";
inline constexpr std::string_view FORMAT_ADES_XML_2017 = "ades-xml-2017";
inline constexpr std::string_view FORMAT_ADES_XML_2022 = "ades-xml-2022";
inline constexpr std::string_view FORMAT_ADES_PSV_2017 = "ades-psv-2017";
inline constexpr std::string_view FORMAT_ADES_PSV_2022 = "ades-psv-2022";

// The five formats a document can be written in, and the other names they go by.
struct FormatAlias {
    std::string_view alias;
    std::string_view format;
};
std::span<const std::string_view> target_formats() noexcept;
std::span<const FormatAlias> format_aliases() noexcept;

std::string detect_format_text(std::string_view text, std::string_view filename = {});
std::string detect_format(const std::string& path);
std::string normalize_target(std::string_view format);
bool formats_compatible(std::string_view selected, std::string_view detected);

}  // namespace vantiro
