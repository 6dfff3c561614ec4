#pragma once
// The MPC 80-column observation format: reader and writer.

#include <string>
#include <string_view>

#include "core/files/text_output.hpp"
#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// Whether each observation keeps its 80-column line (raw_obs80), which lets write_obs80 give the
// line back unchanged. A reader whose document goes to another format can drop it.
enum class RawObs80Lines { Keep, Drop };

// `progress`, when given, hears how far the reading has come every so many lines.
AstrometryDocument parse_obs80(std::string_view text, text::ProgressSink* progress = nullptr,
                               RawObs80Lines raw_lines = RawObs80Lines::Keep);
std::string write_obs80(const AstrometryDocument& document, bool include_provisional_with_number = true);
void write_obs80(const AstrometryDocument& document, bool include_provisional_with_number, TextOutput& output);

}  // namespace vantiro
