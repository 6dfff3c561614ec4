#pragma once
// The MPC 80-column observation format: reader and writer.

#include <string>
#include <string_view>

#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// `progress`, when given, hears how far the reading has come every so many lines.
AstrometryDocument parse_obs80(std::string_view text, text::ProgressSink* progress = nullptr);
std::string write_obs80(const AstrometryDocument& document, bool include_provisional_with_number = true);

}  // namespace vantiro
