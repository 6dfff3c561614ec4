#pragma once
// The module xmltompc80col: writes an ADES XML document as OBS80 text. Each obsBlock gives its
// header lines (unless switched off) and the 80-column lines of its observations; optical
// observations of satellite-borne and roving observers and radar observations take two lines.

#include <filesystem>
#include <ostream>

#include "reference/xmltompc80col/xmltompc80col_lines.hpp"  // IWYU pragma: export
#include "reference/xmltompc80col/xmltompc80col_walk.hpp"   // IWYU pragma: export

namespace ades {

// Converts `xmlfile`, writing the lines to `encodedout` (each followed by a line feed), the
// messages about elements that have no 80-column form to `report` and the warnings about
// identifiers (a trkSub shortened) to `warnings`. The document is streamed; nothing is written
// when it is not well-formed (XmlError). Other failures (AdesError) come after the lines written
// before them. `progress`, when given, hears how much of the file was read.
void xmltompc80col(const std::filesystem::path& xmlfile, std::ostream& encodedout, std::ostream& report,
                   std::ostream& warnings, const XmlToMpc80ColSettings& settings = {},
                   const ConversionProgress& progress = {});

// The same with the warnings among the messages in `report`.
void xmltompc80col(const std::filesystem::path& xmlfile, std::ostream& encodedout, std::ostream& report,
                   const XmlToMpc80ColSettings& settings = {}, const ConversionProgress& progress = {});

}  // namespace ades
