#include "apps/cli/block_files.hpp"

#include <optional>
#include <string>

#include "core/blocks/block_paths.hpp"
#include "core/errors.hpp"
#include "core/streaming_conversion.hpp"

namespace vantiro::cli {
namespace {

// Hears a block's progress as progress through the whole input, remembering how many
// observations the block has read so far.
class BlockProgress final : public text::ProgressSink {
public:
    BlockProgress(text::ProgressSink& whole, std::size_t observations_before, std::size_t bytes_before) noexcept
        : part_(whole, observations_before, bytes_before) {}
    void report(std::size_t items, std::size_t bytes) override {
        items_ = items;
        part_.report(items, bytes);
    }
    std::size_t items() const noexcept { return items_; }

private:
    text::PartProgress part_;
    std::size_t items_ = 0;
};

}  // namespace

BlockFiles::BlockFiles(const ConversionRequest& request, const ExaminedInput& input,
                       const std::filesystem::path& output, text::ProgressSink* progress) {
    const std::optional<Format> source = input.source().readable();
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    const AdesBlockList& blocks = input.blocks();
    paths_ = numbered_block_paths(output, blocks.size());
    // Each block is read as a whole input of the source's format.
    ConversionRequest block_request = request;
    block_request.source = *source;
    block_request.block_mode = BlockMode::Merge;
    InputLines lines(input.text());
    std::string buffer;
    std::size_t observations = 0;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const std::string_view block = blocks.text(index, buffer);
        std::optional<BlockProgress> part;
        if (progress != nullptr) part.emplace(*progress, observations, blocks.offset(index));
        SkippedLines block_skipped;
        outputs_.push_back(std::make_unique<FileOutput>(paths_[index].string()));
        const ExaminedInput examined_block(block, block_request);
        StreamingConversion(examined_block, *source, request.target, request.options)
            .run(*outputs_.back(), part ? &*part : nullptr, &block_skipped);
        if (part) observations += part->items();
        const std::size_t lines_before = lines.before_block(blocks, index, block, *source);
        for (SkippedLine& line : block_skipped) {
            if (line.line_number > 0) line.line_number += lines_before;
            skipped_.push_back(std::move(line));
        }
    }
}

void BlockFiles::commit() {
    for (const std::unique_ptr<FileOutput>& output : outputs_) output->commit();
}

}  // namespace vantiro::cli
