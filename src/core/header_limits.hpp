#pragma once
// What a target format cannot hold of a document's header, said as changed lines: an ADES
// context has no element for the 80-column ACK, AC2 and NET lines, an 80-column header has no
// line for the other context entries, and each writer keeps only the sub-fields it knows.

#include "core/conversion_request.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"

namespace vantiro {

// Whether a NET line naming a known catalogue is carried into ADES: an 80-column input read in
// the submission form takes astCat from it for the lines whose column 72 is blank.
enum class NetCatalogue { Carried, NotCarried };

// Appends to `report` one entry per kind of header entry that a `target` output leaves out,
// counting the entries of the kind, the first as its example.
void note_header_left_out(const Header& header, Format target, NetCatalogue net, SkippedLines& report);

}  // namespace vantiro
