/*
 * Divides an ADES input into blocks for counting and splitting. AdesBlockList keeps, for each
 * block, a view into the input and the way its text is produced. XML documents are used as they
 * stand, obsBlocks are wrapped in a copy of the root's tags, and PSV regions are rebuilt by
 * psv_block_text. text() builds wrapped and rebuilt blocks in the caller's buffer, so a returned
 * view lasts only until that buffer is reused.
 */
#include "core/blocks.hpp"

#include "core/blocks/psv_blocks.hpp"
#include "core/blocks/xml_blocks.hpp"
#include "core/formats.hpp"

namespace vantiro {
namespace {

// The source named by a user's spelling, detected when there is none. An unknown name has no blocks.
DetectedFormat block_source_format(std::string_view text, std::string_view source_format, std::string_view filename) {
    if (source_format.empty()) return detect_input_format(text, filename);
    // An empty name means the format is detected; a name that normalize_target cannot resolve
    // falls back to obs80.
    return DetectedFormat::named(normalize_target(source_format)).value_or(DetectedFormat::known(Format::obs80()));
}

}  // namespace

AdesBlockList::AdesBlockList(std::string_view text, const DetectedFormat& source) : input_(text) {
    if (source.is_ades_xml()) {
        XmlBlockPlaces places = locate_xml_blocks(text);
        for (const std::string_view document : places.documents) {
            // All whole documents come before all obsBlocks, so block indices follow this grouping
            // rather than where the blocks stand in the input.
            blocks_.push_back(Block{Kind::AsIs, document});
        }
        // Kept for InRoot blocks, which text() wraps in these tags; the start tag stays a view
        // into the input while the close tag is owned.
        root_start_tag_ = places.root_start_tag;
        root_close_tag_ = std::move(places.root_close_tag);
        for (const std::string_view obs_block : places.obs_blocks) {
            blocks_.push_back(Block{Kind::InRoot, obs_block});
        }
    } else if (source.is_ades_psv()) {
        for (const std::string_view region : locate_psv_blocks(text)) {
            blocks_.push_back(Block{Kind::PsvLines, region});
        }
    }
    // Keeps size() at least 1: when no blocks are found, or the format has none, the whole input
    // is one AsIs block.
    if (blocks_.empty()) {
        blocks_.push_back(Block{Kind::AsIs, text});
    }
}

std::string_view AdesBlockList::text(std::size_t index, std::string& buffer) const {
    const Block& block = blocks_.at(index);
    switch (block.kind) {
        case Kind::InRoot:
            buffer.clear();
            buffer.reserve(root_start_tag_.size() + block.source.size() + root_close_tag_.size());
            buffer += root_start_tag_;
            buffer += block.source;
            buffer += root_close_tag_;
            return buffer;
        case Kind::PsvLines:
            return psv_block_text(input_, block.source, buffer);
        case Kind::AsIs:
            break;
    }
    return block.source;
}

std::size_t AdesBlockList::offset(std::size_t index) const noexcept {
    // Holds because every block's source is a view into input_; index must be below size(), since
    // no bounds check is made here, unlike text().
    return static_cast<std::size_t>(blocks_[index].source.data() - input_.data());
}

std::vector<std::string> split_ades_blocks(std::string_view text, std::string_view source_format,
                                           std::string_view filename) {
    const AdesBlockList blocks(text, block_source_format(text, source_format, filename));
    std::vector<std::string> texts;
    texts.reserve(blocks.size());
    // One buffer is reused for every block; emplace_back copies each view into its own string
    // before the next call overwrites the buffer.
    std::string buffer;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        texts.emplace_back(blocks.text(index, buffer));
    }
    return texts;
}

std::size_t count_ades_blocks(std::string_view text, std::string_view source_format,
                              std::string_view filename) {
    return AdesBlockList(text, block_source_format(text, source_format, filename)).size();
}

}  // namespace vantiro
