#pragma once
// The decoding loop of the OBS80 to XML conversion: decodes every line of a line source, joins
// the two lines of radar, satellite and roving observations into one record and hands each
// finished record to a consumer. Bad lines and broken pairs are reported and left out.

#include <functional>
#include <ostream>
#include <string_view>

#include "reference/mpc80coltoxml/mpc80coltoxml_source.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {

// Receives each finished record (which it may change) with the number of its last line.
using RecordConsumer = std::function<void(LineRecord& record, long lineNumber)>;

// Runs the loop over `f`, writing its reports to `report`. Decoding failures and AdesError
// failures of `callBack` are reported for their line; any other failure, and any failure of the
// line source, ends the loop and reaches the caller. Without a consumer the lines are only
// decoded and reported. The progress line ("at line N", every million lines) goes to
// `progress`, or to `report` when there is none.
// Merges the second line of a radar (R), satellite (S) or roving (V) pair into the record of
// its first line, warning to `report` when it does not continue that line.
void mergeContinuationLine(std::string_view firstCode, LineRecord& merged, const LineRecord& second, long number,
                           std::ostream& report);

void parseFile(LineSource& f, std::ostream& report, SexagesimalCounts& counts, const RecordConsumer& callBack = {},
               std::ostream* progress = nullptr);

}  // namespace ades
