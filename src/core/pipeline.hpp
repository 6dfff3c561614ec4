#pragma once
// Entry points of the own engine: read, detect, convert, validate, write.

#include <string>
#include <string_view>
#include <vector>

#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

inline constexpr std::string_view VERSION = "0.1.0";

std::string read_text(const std::string& path);
void write_text(const std::string& path, std::string_view text);

std::string resolve_source_format(std::string_view text, std::string_view source_format = {},
                                  std::string_view filename = {});
AstrometryDocument parse_text(std::string_view text, std::string_view source_format = {},
                              std::string_view filename = {});
std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number = true);
void write_document(const AstrometryDocument& document, std::string_view target_format,
                    bool include_provisional_with_number, TextOutput& output);
// `progress`, when given, hears how far reading the input has come; `skipped`, when given,
// receives the input lines the conversion left out or changed. `archive` keeps the fields of
// OBS80 lines that only an archive wants (original precisions, format, frame, withdrawn flag);
// without it the output of an OBS80 input suits a submission.
std::string convert_text(std::string_view text, std::string_view target_format,
                         std::string_view source_format = {}, std::string_view filename = {},
                         std::string_view block_mode = "merge",
                         bool include_provisional_with_number = true, text::ProgressSink* progress = nullptr,
                         SkippedLines* skipped = nullptr, bool archive = false);
// convert_text with the output handed to `output` as it is written, so that a file output need not
// hold it whole.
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
