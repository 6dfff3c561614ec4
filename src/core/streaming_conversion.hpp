#pragma once
// Converting an input without holding its observations: reader -> observation sink -> writer.

#include <string>
#include <string_view>

#include "core/blocks.hpp"
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "model/observation_sink.hpp"
#include "text/progress.hpp"

namespace vantiro {

// One conversion of a text whose source format is resolved. A first reading learns what the
// writer must know before the first observation: the header (which an input may give after its
// observations, and which the blocks of a merged input give each in part), the first station
// any observation names and, for PSV, the columns each table needs. A second reading hands each
// observation to the writer as it is read; PSV radar rows, which follow the optical table, come
// from one more. The input is read in place each time, so memory does not grow with the number
// of observations; a merge keeps only a 16-byte key per observation, to drop duplicates.
class StreamingConversion {
public:
    // `blocks`, when given, are the blocks of `text` to merge into one; else the text is one block.
    StreamingConversion(std::string_view text, Format source, Format target, const ConversionOptions& options,
                        const AdesBlockList* blocks = nullptr);

    // Throws ConversionError "No supported observations found." when no observation was written.
    void run(TextOutput& output, text::ProgressSink* progress, SkippedLines* skipped);

private:
    struct Plan;

    std::string_view text_;
    Format source_;
    Format target_;
    ConversionOptions options_;
    const AdesBlockList* blocks_;
};

// Reads the whole input as one document (its blocks not split, every 80-column line kept), handing
// each observation to `sink`. Gives the rest of the document.
AstrometryDocument read_whole_input(const ExaminedInput& input, ObservationSink& sink);

// Counts the lines of an input before given places, going on from the last count.
class InputLines {
public:
    explicit InputLines(std::string_view text) noexcept : text_(text) {}

    // The lines before byte `offset` (cheap for offsets that do not decrease).
    std::size_t before(std::size_t offset);
    // The lines of the input before block `index`, whose text is `block`.
    std::size_t before_block(const AdesBlockList& blocks, std::size_t index, std::string_view block, Format source);

private:
    std::string_view text_;
    std::size_t counted_to_ = 0;
    std::size_t lines_ = 0;
};

}  // namespace vantiro
