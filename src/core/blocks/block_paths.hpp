#pragma once
// The files that hold the blocks of an input converted separately into ADES XML. One file holds
// one XML document, so each block's document goes to a file of its own, named after the output
// with the block's number: "out.xml" gives "out-1.xml", "out-2.xml", ... (with leading zeros from
// ten blocks on, so that the names sort in block order).

#include <cstddef>
#include <filesystem>
#include <vector>

namespace vantiro {

// The file of each of `blocks` blocks.
std::vector<std::filesystem::path> numbered_block_paths(const std::filesystem::path& output, std::size_t blocks);

}  // namespace vantiro
