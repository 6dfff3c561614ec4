#pragma once
// The decoder of 80-column lines: decides what kind of line a text is, cuts it into its named
// fields and derives the ADES values (identifiers, time, position, radar quantities and the
// observer's position vector) into a line record.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "reference/mpc80col/mpc80col_codeTable.hpp"  // IWYU pragma: export
#include "reference/mpc80col/mpc80col_record.hpp"     // IWYU pragma: export
#include "reference/sexVals/sexVals.hpp"

namespace ades {

// What the decoder needs from the conversion run: where diagnostics go, the layout counters
// and the number of the line being decoded (for messages).
struct DecodeContext {
    std::ostream& report;
    SexagesimalCounts& counts;
    long lineNumber = 0;
};

// Decodes one line without its line end. An empty text gives an empty record. Throws AdesError
// for a line that is too long, not a header and not 80 characters long, of no known layout,
// with a misplaced decimal point in a satellite position, or with an invalid note or program
// code, and passes on the failures of the date, angle and identifier conversions. Writes a
// diagnostic line to `context.report` when the identifier does not pack back to columns 1-12.
LineRecord decode80ColumnDataLine(std::string_view line, DecodeContext& context);

// Throws AdesError "Invalid MPC80COL line (" + msg + ") in line " + LF + l.
[[noreturn]] void error80(std::string_view msg, std::string_view l);

namespace mpc80col {

// The column check of sexVals (columnValueProblem), failing through error80.
void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed = std::nullopt);

}  // namespace mpc80col

}  // namespace ades
