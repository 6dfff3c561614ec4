#include "bridge/iau_route.hpp"

#include <optional>
#include <stdexcept>
#include <vector>

#include "bridge/bridge_files.hpp"
#include "bridge/program_location.hpp"
#include "bridge/work_directory.hpp"
#include "core/blocks.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view BLOCK_MODE_SEPARATE = "separate";
constexpr std::string_view BLOCK_MODE_MERGE = "merge";
constexpr std::string_view WORK_DIRECTORY_PREFIX = "iau_gui_";
constexpr std::string_view MIDDLE_FILE = "middle.xml";

bool is_ades_xml(std::string_view format) { return format.starts_with("ades-xml"); }
bool is_ades_psv(std::string_view format) { return format.starts_with("ades-psv"); }

void require_available(const IauBackend& backend) {
    const IauAvailability availability = backend.available();
    if (!availability.available) {
        throw std::runtime_error("IAU backend unavailable: " + availability.detail);
    }
}

// Each block through the whole route on its own, the results without their trailing white
// space, joined by an empty line and ended by one LF.
std::string convert_blocks_separately(const IauRouteRequest& request, const IauBackend& backend,
                                      const std::vector<std::string>& blocks) {
    std::string joined;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        IauRouteRequest block_request = request;
        block_request.text = blocks[i];
        block_request.block_mode = BLOCK_MODE_MERGE;
        const std::string result = iau_convert_text(block_request, backend);
        if (i > 0) {
            joined += "\n\n";
        }
        joined += text::trim_right(result);
    }
    return joined + "\n";
}

// Runs the toolkit steps from `input` to `output` for the pair, or gives false when the
// toolkit has no path for it.
bool run_toolkit_path(const IauBackend& backend, std::string_view source, std::string_view target,
                      const WorkDirectory& work, const std::filesystem::path& input,
                      const std::filesystem::path& output) {
    if (source == FORMAT_OBS80 && is_ades_xml(target)) {
        backend.obs80_to_xml(input, output, true);
    } else if (source == FORMAT_OBS80 && is_ades_psv(target)) {
        const std::filesystem::path middle = work / MIDDLE_FILE;
        backend.obs80_to_xml(input, middle, true);
        backend.xml_to_psv(middle, output);
    } else if (is_ades_xml(source) && target == FORMAT_OBS80) {
        backend.xml_to_obs80(input, output);
    } else if (is_ades_xml(source) && is_ades_psv(target)) {
        backend.xml_to_psv(input, output);
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string iau_convert_text(const IauRouteRequest& request, const IauBackend& backend) {
    require_available(backend);
    const std::string source =
        resolve_source_format(request.text, request.source_format, request.filename);
    if (request.block_mode == BLOCK_MODE_SEPARATE &&
        count_ades_blocks(request.text, source, request.filename) > 1) {
        return convert_blocks_separately(
            request, backend, split_ades_blocks(request.text, source, request.filename));
    }
    const std::string target = normalize_target(request.target_format);

    WorkDirectory work(route_work_root(request.project_root), WORK_DIRECTORY_PREFIX);
    const std::filesystem::path input = work / ("input" + _suffix_for_format(source));
    const std::filesystem::path output = work / ("output" + _suffix_for_format(target));
    write_text(input.string(), request.text);

    std::string result;
    if (is_ades_psv(source)) {
        result = convert_text(request.text, target, source, request.filename, request.block_mode,
                              request.include_provisional_with_number, nullptr, request.skipped);
    } else if (run_toolkit_path(backend, source, target, work, input, output)) {
        result = read_text(output.string());
    } else {
        throw std::runtime_error("IAU backend path not implemented for " + source + " -> " +
                                 target);
    }
    work.remove();
    return result;
}

}  // namespace vantiro
