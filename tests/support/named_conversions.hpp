#pragma once
// The engine's conversions for tests that hold formats and block modes as names or user
// spellings, and read or write a whole document at once. Each builds the typed request and hands
// it to the engine; the programs build their requests themselves.

#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/skipped_lines.hpp"
#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// An unknown target throws ConversionError "Unknown target format: <name>", an unknown source
// "Selected source format '<name>' does not match detected format '<detected>'.", an unknown block
// mode "Unknown ADES block mode: <mode>" when the input has several blocks.
ConversionRequest request_from_names(std::string_view text, std::string_view target_format,
                                     std::string_view source_format = {}, std::string_view filename = {},
                                     std::string_view block_mode = "merge",
                                     bool include_provisional_with_number = true, bool archive = false);
// The name of the format the text is read as.
std::string resolve_source_format(std::string_view text, std::string_view source_format = {},
                                  std::string_view filename = {});
// The whole text read as one document (its blocks not split), every 80-column line kept.
AstrometryDocument parse_text(std::string_view text, std::string_view source_format = {},
                              std::string_view filename = {});
std::string write_document(const AstrometryDocument& document, std::string_view target_format,
                           bool include_provisional_with_number = true);
std::string convert_text(std::string_view text, std::string_view target_format,
                         std::string_view source_format = {}, std::string_view filename = {},
                         std::string_view block_mode = "merge",
                         bool include_provisional_with_number = true, text::ProgressSink* progress = nullptr,
                         SkippedLines* skipped = nullptr, bool archive = false);
// Converts the file at `input_path`, writes the result to `output_path` and gives it.
std::string convert_file(const std::string& input_path, const std::string& output_path,
                         std::string_view target_format, std::string_view source_format = {},
                         bool include_provisional_with_number = true);
std::vector<std::string> validate_text(std::string_view text, std::string_view source_format = {},
                                       std::string_view filename = {});

}  // namespace vantiro
