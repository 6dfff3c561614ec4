#pragma once
// ADES PSV: reader of header groups and one optical table, writer of the compact 18-column form.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_output.hpp"
#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// Gives a normalised document; source_format is "ades-psv-2017" when version is "2017",
// otherwise "ades-psv-2022".
// `progress`, when given, hears how far the reading has come every so many lines.
AstrometryDocument parse_ades_psv(std::string_view text, std::string_view version = "2022",
                                  text::ProgressSink* progress = nullptr);

// parse_ades_psv with the observations appended to `observations` (where they stay) instead of
// stored in the document.
AstrometryDocument parse_ades_psv_appending(std::string_view text, std::string_view version,
                                            std::vector<Observation>& observations,
                                            text::ProgressSink* progress = nullptr);

// How many observations an ADES PSV text may hold, for reserving room: its number of lines, but
// no more than one per 32 bytes. Not a limit: a text of shorter rows holds more.
std::size_t ades_psv_observations_at_most(std::string_view text) noexcept;

std::string write_ades_psv(const AstrometryDocument& document, std::string_view version = "2022");
void write_ades_psv(const AstrometryDocument& document, std::string_view version, TextOutput& output);

// Applies one "! keyword value" line (without the "!") of header group `group` to the header.
void _parse_psv_header_line(Header& header, std::string_view group, std::string_view line);

}  // namespace vantiro
