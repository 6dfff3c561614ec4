#pragma once
// What the user asked for, as one typed value: the target format, the source format if one was
// chosen, what to do with several ADES blocks, and the options of the writers. It is built once
// where the choice enters (the command line, the window, the bridge) and handed down.

#include <optional>
#include <string>
#include <string_view>

#include "model/format.hpp"

namespace vantiro {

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
