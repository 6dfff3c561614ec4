#pragma once
// The conversion route for the engine "iau": the reference toolkit does the work.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "bridge/iau_toolkit.hpp"
#include "core/skipped_lines.hpp"

namespace vantiro::gui {

struct IauRouteRequest {
    std::string_view text;
    std::string_view target_format;
    std::string_view source_format;  // empty for automatic detection
    std::string_view block_mode;     // "merge" or "separate"
    std::string_view filename;       // hint for detection, may be empty
    bool include_provisional_with_number = true;
    std::filesystem::path project_root;  // the work root logs/ lies below it
    IauToolkit toolkit;
    SkippedLines* skipped = nullptr;  // when given, receives the input lines left out
};

// The converted text (see vantiro::iau_convert_text). What the toolkit reports while converting
// (the OBS80 lines it left out, for example) fills `request.skipped` and then goes to `report`. Throws std::runtime_error "IAU
// backend unavailable: <reason>" when the reference toolkit cannot be used.
std::string iau_convert_text(const IauRouteRequest& request, std::ostream& report);

}  // namespace vantiro::gui
