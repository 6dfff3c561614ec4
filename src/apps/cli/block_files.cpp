/*
 * Converts each block of a several-block input into a pending file of its own.
 * numbered_block_paths gives one path per block. For each block index, convert_each_block calls
 * back for an output, which is created then and kept in outputs_ until commit() makes every file
 * appear.
 */
#include "apps/cli/block_files.hpp"

#include <optional>
#include <string>

#include "core/blocks/block_paths.hpp"
#include "core/errors.hpp"
#include "core/separate_blocks.hpp"

namespace vantiro::cli {

BlockFiles::BlockFiles(const ConversionRequest& request, const ExaminedInput& input,
                       const std::filesystem::path& output, text::ProgressSink* progress) {
    // An input whose detected format has no readable Format is refused before any path is made.
    const std::optional<Format> source = input.source().readable();
    if (!source) throw ConversionError("Unknown source format: " + std::string(input.source().name()));
    paths_ = numbered_block_paths(output, input.blocks().size());
    convert_each_block(
        request, input, *source,
        [&](std::size_t index) -> TextOutput& {
            outputs_.push_back(std::make_unique<FileOutput>(paths_[index].string()));
            return *outputs_.back();
        },
        progress, &skipped_);
}

void BlockFiles::commit() {
    for (const std::unique_ptr<FileOutput>& output : outputs_) output->commit();
}

}  // namespace vantiro::cli
