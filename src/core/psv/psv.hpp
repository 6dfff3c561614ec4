#pragma once
// ADES PSV: reader of header groups and one optical table, writer of the compact 18-column form.

#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

// Gives a normalised document; source_format is "ades-psv-2017" when version is "2017",
// otherwise "ades-psv-2022".
AstrometryDocument parse_ades_psv(std::string_view text, std::string_view version = "2022");

std::string write_ades_psv(const AstrometryDocument& document, std::string_view version = "2022");

// Applies one "! keyword value" line (without the "!") of header group `group` to the header.
void _parse_psv_header_line(Header& header, std::string_view group, std::string_view line);

}  // namespace vantiro
