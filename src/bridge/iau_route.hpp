#pragma once
// The conversion route of the engine "iau": the input text goes through the reference
// toolkit in a temporary working folder under logs/ (or, where that cannot be written, in the
// system's temporary folder); PSV sources go to the own engine.

#include <filesystem>
#include <string>
#include <string_view>

#include "bridge/iau_backend.hpp"
#include "core/conversion_request.hpp"
#include "core/examined_input.hpp"
#include "core/files/text_output.hpp"
#include "core/skipped_lines.hpp"

namespace vantiro {

struct IauRouteRequest {
    ConversionRequest conversion = {};
    // The work root logs/ lies below it (route_work_root); empty: the system's temporary folder.
    std::filesystem::path project_root = {};
    // When given, receives what the own engine skipped for a PSV source. What the toolkit
    // skips stands in the backend's report (see skipped_lines_from_toolkit_report).
    SkippedLines* skipped = nullptr;
};

// The converted text of `input`, examined for `request.conversion`. Throws std::runtime_error
// "IAU backend unavailable: <reason>" when the toolkit cannot be used and "IAU backend path not
// implemented for <source> -> <target>" for a pair the toolkit has no path for; otherwise what
// the core, the bridge or the file system throws. The working folder is removed whatever
// happens; logs/ stays.
std::string iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauBackend& backend);
// The same, handing the converted text to `output` a piece at a time as it comes, so that a large
// result need not be held in memory.
void iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauBackend& backend,
                 TextOutput& output);
// The same for a text not examined yet; the toolkit's availability is checked first.
std::string iau_convert_text(const IauRouteRequest& request, std::string_view text, const IauBackend& backend);

}  // namespace vantiro
