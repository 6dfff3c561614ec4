#pragma once
// Format identifiers, aliases and detection.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/conversion_request.hpp"

namespace vantiro {

// The five formats a document can be written in, and the other names they go by.
struct FormatAlias {
    std::string_view alias;
    std::string_view format;
};
std::span<const std::string_view> target_formats() noexcept;
std::span<const FormatAlias> format_aliases() noexcept;

// What detection finds in a text: one of the five formats, an ADES PSV text that names no
// version, or an XML text whose root is no ADES element.
class DetectedFormat {
public:
    enum class Kind { Known, AdesPsvWithoutVersion, OtherXml };

    static constexpr DetectedFormat known(Format format) noexcept { return {Kind::Known, format}; }
    static constexpr DetectedFormat ades_psv_without_version() noexcept {
        return {Kind::AdesPsvWithoutVersion, Format::ades_psv(AdesVersion::V2022)};
    }
    static constexpr DetectedFormat other_xml() noexcept {
        return {Kind::OtherXml, Format::ades_xml(AdesVersion::V2022)};
    }
    // The detection a name stands for: one of the five names, "ades-psv" or "xml".
    static std::optional<DetectedFormat> named(std::string_view name) noexcept;

    Kind kind() const noexcept { return kind_; }
    // The format's name, "ades-psv" or "xml": what the user is told.
    std::string_view name() const noexcept;
    // The format the text is read as: a PSV text without version reads as 2022; an XML text of
    // another root cannot be read.
    std::optional<Format> readable() const noexcept;
    bool is_ades_xml() const noexcept { return kind_ == Kind::Known && format_.is_ades_xml(); }
    bool is_ades_psv() const noexcept { return kind_ != Kind::OtherXml && format_.is_ades_psv(); }

    friend bool operator==(const DetectedFormat&, const DetectedFormat&) = default;

private:
    constexpr DetectedFormat(Kind kind, Format format) noexcept : kind_(kind), format_(format) {}

    Kind kind_;
    Format format_;
};

DetectedFormat detect_input_format(std::string_view text, std::string_view filename = {});
std::string detect_format_text(std::string_view text, std::string_view filename = {});
std::string detect_format(const std::string& path);
std::string normalize_target(std::string_view format);

// Whether a text detected as `detected` may be read as the `selected` format: the same format,
// any PSV version for a PSV text that names none, and ADES XML 2022 (which "xml" is an alias
// of) for an XML text of another root.
bool formats_compatible(Format selected, const DetectedFormat& detected) noexcept;
// The same for names and user spellings; unknown names are compatible when they agree.
bool formats_compatible(std::string_view selected, std::string_view detected);

// The source a text is read as: the selected format when detection agrees with it, else what
// detection finds. Throws ConversionError "Selected source format '…' does not match detected
// format '…'." when they disagree.
DetectedFormat resolve_source(std::optional<Format> selected, const DetectedFormat& detected);

}  // namespace vantiro
