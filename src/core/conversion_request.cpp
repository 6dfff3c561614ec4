/*
 * Maps user spellings to formats and block modes. block_mode_named tries each mode's name from
 * block_mode_name, so the mode names are written only once.
 */
#include "core/conversion_request.hpp"

#include "core/formats.hpp"

namespace vantiro {

std::optional<Format> parse_format(std::string_view spelling) { return format_named(normalize_target(spelling)); }

std::optional<BlockMode> block_mode_named(std::string_view name) noexcept {
    for (const BlockMode mode : {BlockMode::Merge, BlockMode::Separate}) {
        if (name == block_mode_name(mode)) return mode;
    }
    return std::nullopt;
}

// Any mode other than Separate is named "merge".
std::string_view block_mode_name(BlockMode mode) noexcept { return mode == BlockMode::Separate ? "separate" : "merge"; }

}  // namespace vantiro
