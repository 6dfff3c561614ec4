#pragma once

#include <string>

#include "model/document.hpp"

namespace vantiro {

// The station of the first observation that names one, or empty text. The writers fall back on it
// when the header has no observatory code.
std::string _first_station(const AstrometryDocument& document);

}  // namespace vantiro
