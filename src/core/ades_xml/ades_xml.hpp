#pragma once
// ADES XML: reader and writer.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/files/text_output.hpp"
#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// `progress`, when given, hears how far the reading has come every so many observations.
AstrometryDocument parse_ades_xml(std::string_view text, text::ProgressSink* progress = nullptr);
std::string write_ades_xml(const AstrometryDocument& document, std::string_view version = "2022");
void write_ades_xml(const AstrometryDocument& document, std::string_view version, TextOutput& output);

// An upper bound of the number of observations in an ADES XML text, found without parsing it.
std::size_t ades_xml_observations_at_most(std::string_view text) noexcept;

}  // namespace vantiro
