#pragma once
// Entry points of the own engine: read, detect, convert, validate, write.

#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "text/progress.hpp"

namespace vantiro {

inline constexpr std::string_view VERSION = "0.1.0";

std::string read_text(const std::string& path);
void write_text(const std::string& path, std::string_view text);

// Converts `input` (examined for `request`) as `request` asks, handing the output to `output` as
// it is written, so that a file output need not hold it whole. `progress`, when given, hears how
// far reading the input has come; `skipped`, when given, receives the input lines the
// conversion left out or changed.
void convert(const ConversionRequest& request, const ExaminedInput& input, TextOutput& output,
             text::ProgressSink* progress = nullptr, SkippedLines* skipped = nullptr);
std::string convert(const ConversionRequest& request, const ExaminedInput& input,
                    text::ProgressSink* progress = nullptr, SkippedLines* skipped = nullptr);
// The same for a text not examined yet.
std::string convert(const ConversionRequest& request, std::string_view text, text::ProgressSink* progress = nullptr,
                    SkippedLines* skipped = nullptr);

// The local plausibility checks of an input: the reader's warnings, then per-observation findings.
std::vector<std::string> validate(const ExaminedInput& input);

}  // namespace vantiro
