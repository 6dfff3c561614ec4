#pragma once
// Header normalisation applied by every reader, the block merger and the pipeline.

#include "model/document.hpp"

namespace vantiro {

AstrometryDocument& normalize_document(AstrometryDocument& document);

TextList _unique_nonempty(const TextList& texts);
TextList _header_contact_lines(const Header& header);
std::string _format_submitter_contact(const TextMap& fields);
std::string _format_telescope_header(const TextMap& fields);
std::string _format_aperture(std::string_view text);
std::string _format_fratio(std::string_view text);

}  // namespace vantiro
