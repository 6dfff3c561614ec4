#pragma once
// ADES XML: reader and writer.

#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

AstrometryDocument parse_ades_xml(std::string_view text);
std::string write_ades_xml(const AstrometryDocument& document, std::string_view version = "2022");

}  // namespace vantiro
