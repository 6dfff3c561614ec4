#pragma once
// The header lines of an 80-column file: a three-letter keyword, one column that is skipped,
// and the value.

#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

// Applies `line` to the header when it is a header line: of any length but 80 characters and
// starting with one of the keywords COD, CON, OBS, MEA, TEL, ACK, NET, AC2, COM, BND, NUM (BND
// and NUM are recognised and ignored). Returns false, leaving the header alone, for any other
// line.
bool _apply_obs80_header(Header& header, std::string_view line);

// Appends the header lines the writer gives, each ending in LF: COD (the header's code, else
// `first_station`), CON, OBS, MEA, TEL, ACK, NET, AC2, COM.
void append_obs80_header_lines(std::string& out, const AstrometryDocument& document, std::string_view first_station);

}  // namespace vantiro
