/*
 * Builds one path per block by putting a dash and the block's number between the output's stem and
 * extension, padded with zeros to as many digits as the block count has.
 */
#include "core/blocks/block_paths.hpp"

#include <string>
#include <utility>

namespace vantiro {

std::vector<std::filesystem::path> numbered_block_paths(const std::filesystem::path& output, std::size_t blocks) {
    // With 12 blocks the width is 2, so block 3 of "out.xml" becomes "out-03.xml".
    const std::size_t width = std::to_string(blocks).size();
    std::vector<std::filesystem::path> paths;
    paths.reserve(blocks);
    for (std::size_t number = 1; number <= blocks; ++number) {
        std::string digits = std::to_string(number);
        digits.insert(0, width - digits.size(), '0');
        std::filesystem::path path = output;
        path.replace_filename(output.stem().string() + "-" + digits + output.extension().string());
        paths.push_back(std::move(path));
    }
    return paths;
}

}  // namespace vantiro
