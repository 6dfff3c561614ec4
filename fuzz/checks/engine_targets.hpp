#pragma once
// Shared by the own-engine fuzz targets: the input goes the way `vantiro convert` and the window
// take it (the examined input, then the streaming conversion), not through whole-document
// functions that only tests call.

#include <string_view>

#include "core/formats.hpp"

namespace vantiro::fuzz {

// Which inputs a target is about: those detected as this.
using SourceFilter = bool (*)(const DetectedFormat& source);

// Decodes `bytes` as the command line decodes a file and, when the detected source passes
// `wanted`, converts the text to every target format as the command line would. Only the
// engine's documented failures are let through (ConversionError; XmlParseError for an input
// that is no well-formed XML). Each output, read back the same way, must hold as many
// observations as every other ADES output; the OBS80 output as many but those the conversion
// reported as left out.
void convert_to_every_target(std::string_view bytes, SourceFilter wanted);

}  // namespace vantiro::fuzz
