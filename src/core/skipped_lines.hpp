#pragma once
// What a conversion left out of its input or changed on the way, line by line, so that the
// command line and the window can say so.

#include <cstddef>
#include <string>
#include <vector>

#include "model/skipped_line.hpp"
#include "text/decode.hpp"

namespace vantiro {

// The skipped lines of one kind: how many, and the first of them.
struct SkippedKind {
    std::string reason;
    std::size_t count = 0;
    SkippedLine first;
};

// The kinds of `skipped` in the order each first occurs. Lines share a kind when their reasons
// agree up to the first ": " (a reason may go on with the details of its line).
std::vector<SkippedKind> summarize_skipped_lines(const SkippedLines& skipped);

// "3 lines skipped: <kind> (first: line 12: <text>)", the form the command line prints.
std::string describe_skipped_kind(const SkippedKind& kind);

// The note that an input was not read as UTF-8 (FileDecoding::description, at the line where UTF-8
// failed), or nothing for a UTF-8 input: every line with a character outside ASCII may have changed.
SkippedLines changed_by_decoding(const text::FileDecoding& decoding);

}  // namespace vantiro
