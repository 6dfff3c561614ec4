#pragma once
// The blocks of an ADES PSV text: a version or observatory header that follows observations
// starts a new block.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// The parts of the text that hold its blocks, from the first character of a block's first line to
// the last of its last line; blocks of blank lines are left out. Empty when the text has one
// block or none.
std::vector<std::string_view> locate_psv_blocks(std::string_view text);

// The text of the block in `region` as split_ades_blocks gives it: a view into the text when its
// lines end in LF alone, else built in `buffer`. `text` is the whole text the region lies in.
std::string_view psv_block_text(std::string_view text, std::string_view region, std::string& buffer);

// True when the lines hold a data line: a "|" line after the first one (the column header) that
// is itself no column header. Group ("#") and keyword ("!") lines do not count.
bool _psv_block_has_observations(const std::vector<std::string_view>& lines);

}  // namespace vantiro
