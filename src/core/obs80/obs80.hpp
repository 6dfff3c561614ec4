#pragma once
// The MPC 80-column observation format: reader and writer.

#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

AstrometryDocument parse_obs80(std::string_view text);
std::string write_obs80(const AstrometryDocument& document, bool include_provisional_with_number = true);

}  // namespace vantiro
