#pragma once
// Shared by the own-engine fuzz targets.

#include "model/document.hpp"

namespace vantiro::fuzz {

// Writes the document in each of the five formats. Only the writers' documented failures (an
// identifier OBS80 cannot hold, a character XML cannot hold, a time beyond the OBS80 date field)
// are let through; each written text must read back with as many observations.
void write_every_target(const AstrometryDocument& document);

}  // namespace vantiro::fuzz
