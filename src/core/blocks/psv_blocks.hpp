#pragma once
// The blocks of an ADES PSV text: a version or observatory header that follows observations
// starts a new block.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// Each block's lines joined with LF, trimmed, with one final LF; blocks of blank lines are left
// out. A text with one block or none gives the text itself.
std::vector<std::string> _split_psv_blocks(std::string_view text);

// The number of texts _split_psv_blocks gives, without building them.
std::size_t count_psv_blocks(std::string_view text);

// True when the lines hold a data line: a "|" line after the first one (the column header) that
// is itself no column header. Group ("#") and keyword ("!") lines do not count.
bool _psv_block_has_observations(const std::vector<std::string_view>& lines);

}  // namespace vantiro
