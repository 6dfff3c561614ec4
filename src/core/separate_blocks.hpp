#pragma once
// Converting the blocks of an input each on its own: a loop over the streaming conversion, each
// block read as a whole input of the source's format.

#include <cstddef>
#include <functional>

#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "text/progress.hpp"

namespace vantiro {

// Converts every block of `input`, read as `source`, on its own as `request` asks: block `index`
// goes to the output `output_of(index)` gives. `progress` hears progress through the whole input;
// `skipped` receives the lines left out or changed, numbered as lines of the whole input. Throws
// the first block's failure.
void convert_each_block(const ConversionRequest& request, const ExaminedInput& input, Format source,
                        const std::function<TextOutput&(std::size_t)>& output_of, text::ProgressSink* progress,
                        SkippedLines* skipped);

// convert_each_block into one output: the blocks' results without their trailing white space,
// joined by an empty line and ended by one line feed.
void convert_blocks_separately(const ConversionRequest& request, const ExaminedInput& input, Format source,
                               TextOutput& output, text::ProgressSink* progress, SkippedLines* skipped);

}  // namespace vantiro
