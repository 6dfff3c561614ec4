#include "core/separate_blocks.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "core/streaming_conversion.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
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

void convert_each_block(const ConversionRequest& request, const ExaminedInput& input, Format source,
                        const std::function<TextOutput&(std::size_t)>& output_of, text::ProgressSink* progress,
                        SkippedLines* skipped) {
    const AdesBlockList& blocks = input.blocks();
    // Each block is read as a whole input of the format resolved for the whole text: a later PSV
    // block that does not repeat the version line is still read as the version the text names.
    InputLines lines(input.text());
    std::string buffer;
    std::size_t observations = 0;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const std::string_view block = blocks.text(index, buffer);
        std::optional<BlockProgress> part;
        if (progress != nullptr) part.emplace(*progress, observations, blocks.offset(index));
        SkippedLines block_skipped;
        const ExaminedInput examined_block(block, source);
        StreamingConversion(examined_block, source, request.target, request.options)
            .run(output_of(index), part ? &*part : nullptr, &block_skipped);
        if (part) observations += part->items();
        if (skipped == nullptr || block_skipped.empty()) continue;
        const std::size_t lines_before = lines.before_block(blocks, index, block, source);
        for (SkippedLine& line : block_skipped) {
            if (line.line_number > 0) line.line_number += lines_before;
            skipped->push_back(std::move(line));
        }
    }
}

void convert_blocks_separately(const ConversionRequest& request, const ExaminedInput& input, Format source,
                               TextOutput& output, text::ProgressSink* progress, SkippedLines* skipped) {
    bool first = true;
    StringOutput converted;
    const auto join_converted = [&] {
        const std::string_view result = text::trim_right(converted.text());
        if (result.empty()) return;
        if (!first) output.text() += "\n\n";
        first = false;
        output.text() += result;
        output.record_done();
    };
    convert_each_block(
        request, input, source,
        [&](std::size_t index) -> TextOutput& {
            if (index > 0) join_converted();
            converted.text().clear();
            return converted;
        },
        progress, skipped);
    join_converted();
    output.text() += '\n';
}

}  // namespace vantiro
