#pragma once
// Inputs holding several ADES blocks: counting and splitting.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats.hpp"

namespace vantiro {

// The blocks of an input, found once. Each block's text is the one split_ades_blocks gives; it is
// read from the input where it stands there, and built in a buffer of the caller's only where it
// does not (an obsBlock with a copy of its root around it), one block at a time.
class AdesBlockList {
public:
    // `source` is the format the text is read as: only ADES XML and PSV texts have blocks.
    AdesBlockList(std::string_view text, const DetectedFormat& source);

    // At least 1: a text with one block or none is its own block.
    std::size_t size() const noexcept { return blocks_.size(); }

    // The text of block `index`; a view into the input or into `buffer`.
    std::string_view text(std::size_t index, std::string& buffer) const;

    // Where block `index` begins in the input, in bytes.
    std::size_t offset(std::size_t index) const noexcept;

private:
    enum class Kind { AsIs, InRoot, PsvLines };
    struct Block {
        Kind kind;
        std::string_view source;  // the part of the input the block comes from
    };

    std::string_view input_;
    std::string_view root_start_tag_;
    std::string root_close_tag_;
    std::vector<Block> blocks_;
};

// The blocks of `text` read as the source `source_format` names (any user spelling), detected
// when it is empty.
std::vector<std::string> split_ades_blocks(std::string_view text, std::string_view source_format = {},
                                           std::string_view filename = {});
std::size_t count_ades_blocks(std::string_view text, std::string_view source_format = {},
                              std::string_view filename = {});

}  // namespace vantiro
