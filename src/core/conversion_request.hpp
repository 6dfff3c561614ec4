#pragma once
// What the user asked for, as one typed value: the target format, the source format if one was
// chosen, what to do with several ADES blocks, and the options of the writers. It is built once
// where the choice enters (the command line, the window, the bridge) and handed down.

#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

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

// "2017" or "2022", as the ADES readers and writers take the version.
std::string_view version_text(AdesVersion version) noexcept;

// The format one of the five names stands for; nothing for any other text (aliases included:
// user spellings go through parse_format).
std::optional<Format> format_named(std::string_view name) noexcept;

// The format a user's spelling stands for: a name or an alias in any letter case, with white
// space around it (see normalize_target); nothing for an unknown spelling.
std::optional<Format> parse_format(std::string_view spelling);

enum class BlockMode { Merge, Separate };

// "merge" or "separate" exactly; nothing for anything else.
std::optional<BlockMode> block_mode_named(std::string_view name) noexcept;
std::string_view block_mode_name(BlockMode mode) noexcept;

// The choices that change what the writers write, beyond the format.
struct ConversionOptions {
    // OBS80 output: pack the provisional designation beside the permanent one when both are known.
    bool include_provisional_with_number = true;
    // OBS80 input: keep the fields only an archive wants (original precisions, format, frame,
    // withdrawn flag); without it the output suits a submission.
    bool archive = false;
};

struct ConversionRequest {
    Format target = Format::ades_xml(AdesVersion::V2022);
    std::optional<Format> source = std::nullopt;  // nothing: detect it
    BlockMode block_mode = BlockMode::Merge;
    ConversionOptions options = {};
    std::string filename = {};  // the input's file name, a hint for detection; may be empty
};

}  // namespace vantiro
