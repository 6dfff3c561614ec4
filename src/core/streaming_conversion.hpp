#pragma once
// Converting an input without holding its observations: reader -> observation sink -> writer.

#include <functional>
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

class ObservationSpool;
class SpoolingSink;

// One conversion of a text whose source format is resolved. The writer must know some things
// before the first observation: the header (which an input may give after its observations, and
// which the blocks of a merged input give each in part), the first station any observation names
// and, for PSV, the columns each table needs. A merge and a PSV target read the input once,
// keeping each observation as a compact record in a spool (in a temporary file beyond a few
// megabytes), and replay the records to learn the columns, to write, and for PSV radar rows,
// which follow the optical table. Any other conversion reads the header first, a reading that
// stops once it knows it, and then the observations as it writes them. A large merged input is
// read on two threads, each half of it into a spool of its own, the second's records following the
// first's. The input is read in place, so memory does not grow with the number of observations; a
// merge keeps only a 24-byte key per observation, to drop duplicates, which the first replay
// decides once for all: the later ones read a bit per observation.
class StreamingConversion {
public:
    // Converts `input`, which must outlive this value, read as `source`; an input of several
    // blocks is merged into one.
    StreamingConversion(const ExaminedInput& input, Format source, Format target, const ConversionOptions& options);

    // Throws ConversionError "No supported observations found." when no observation was written.
    void run(TextOutput& output, text::ProgressSink* progress, SkippedLines* skipped);

private:
    struct Plan;

    // Reads an ADES XML document whose root holds several obsBlock children into `spool` in one
    // pass over its text, without finding and cutting out the blocks first. False, with nothing
    // learnt, when the text is not of that kind.
    bool spool_xml_obs_blocks(Plan& plan, ObservationSpool& spool, SkippedLines& read_skipped,
                              text::ProgressSink* progress) const;
    // The same on two threads, each reading half of a large document: false, with nothing
    // learnt, where the text cannot be cut in two or a half cannot be read (the reading of the
    // whole text then reports why).
    bool spool_xml_obs_blocks_in_halves(Plan& plan, ObservationSpool& spool, SkippedLines& read_skipped,
                                        text::ProgressSink* progress) const;
    // Reads the blocks of a merged input into `spool`, their documents merged into the plan's.
    void spool_blocks(const AdesBlockList& blocks, Plan& plan, ObservationSpool& spool, SkippedLines& read_skipped,
                      text::ProgressSink* progress) const;
    // Reads blocks `first` to `end` (not included) into `sink`, handing each block's document,
    // its skipped lines numbered as lines of the input, to `take` with the lines before it.
    void read_blocks(const AdesBlockList& blocks, std::size_t first, std::size_t end, SpoolingSink& sink,
                     text::ProgressSink* progress,
                     const std::function<void(AstrometryDocument, std::size_t)>& take) const;

    const ExaminedInput& input_;
    std::string_view text_;
    Format source_;
    Format target_;
    ConversionOptions options_;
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
