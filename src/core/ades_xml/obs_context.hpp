#pragma once
// Reading one obsContext element into the document header.

#include "core/ades_xml/markup_left_out.hpp"
#include "core/ades_xml/xml_element.hpp"
#include "model/document.hpp"

namespace vantiro {

// Adds the direct children of `context` to `header`: observatory code, submitter and telescope
// sub-fields with their composed lines, observer and measurer names, network, acknowledgement
// lines and comments. Every other entry (the observatory's name, software, fundingSource, ...)
// goes to header.other_context.
void _parse_obs_context(const XmlElement& context, Header& header);

// Reports the elements below `context` that _parse_obs_context puts nowhere: whatever lies
// deeper than a child of a context group, and the children of observers, measurers and comment
// other than their `name` and `line`. An obsContext nested in another is a context of its own.
void note_context_left_out(const XmlElement& context, MarkupLeftOut& report);

}  // namespace vantiro
