#pragma once
// Entry points of the own engine: read, detect, convert, validate, write.

#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"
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

// The whole input read as one document (its blocks not split), every 80-column line kept.
AstrometryDocument parse(const ExaminedInput& input);
void write_document(const AstrometryDocument& document, Format target, bool include_provisional_with_number,
                    TextOutput& output);
// The local plausibility checks of an input: the reader's warnings, then per-observation findings.
std::vector<std::string> validate(const ExaminedInput& input);

// The forms taking format names and user spellings, for callers that hold them as text. An unknown
// target throws ConversionError "Unknown target format: <name>", an unknown source "Selected
// source format '<name>' does not match detected format '<detected>'.", an unknown block mode
// "Unknown ADES block mode: <mode>" when the input has several blocks.
ConversionRequest request_from_names(std::string_view text, std::string_view target_format,
                                     std::string_view source_format = {}, std::string_view filename = {},
                                     std::string_view block_mode = "merge",
                                     bool include_provisional_with_number = true, bool archive = false);
std::string resolve_source_format(std::string_view text, std::string_view source_format = {},
                                  std::string_view filename = {});
AstrometryDocument parse_text(std::string_view text, std::string_view source_format = {},
                              std::string_view filename = {});
std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number = true);
void write_document(const AstrometryDocument& document, std::string_view target_format,
                    bool include_provisional_with_number, TextOutput& output);
std::string convert_text(std::string_view text, std::string_view target_format,
                         std::string_view source_format = {}, std::string_view filename = {},
                         std::string_view block_mode = "merge",
                         bool include_provisional_with_number = true, text::ProgressSink* progress = nullptr,
                         SkippedLines* skipped = nullptr, bool archive = false);
void convert_text_to(TextOutput& output, std::string_view text, std::string_view target_format,
                     std::string_view source_format = {}, std::string_view filename = {},
                     std::string_view block_mode = "merge", bool include_provisional_with_number = true,
                     text::ProgressSink* progress = nullptr, SkippedLines* skipped = nullptr,
                     bool archive = false);
std::string convert_file(const std::string& input_path, const std::string& output_path,
                         std::string_view target_format, std::string_view source_format = {},
                         bool include_provisional_with_number = true);
std::vector<std::string> validate_text(std::string_view text, std::string_view source_format = {},
                                       std::string_view filename = {});

}  // namespace vantiro
