#include "bridge/iau_route.hpp"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "bridge/bridge_files.hpp"
#include "bridge/program_location.hpp"
#include "bridge/work_directory.hpp"
#include "core/files/file_output.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::string_view WORK_DIRECTORY_PREFIX = "iau_gui_";
constexpr std::string_view MIDDLE_FILE = "middle.xml";

void require_available(const IauBackend& backend) {
    const IauAvailability availability = backend.available();
    if (!availability.available) {
        throw std::runtime_error("IAU backend unavailable: " + availability.detail);
    }
}

// Each block through the whole route on its own, the results without their trailing white
// space, joined by an empty line and ended by one LF.
std::string convert_blocks_separately(const IauRouteRequest& request, const IauBackend& backend,
                                      const AdesBlockList& blocks) {
    IauRouteRequest block_request = request;
    block_request.conversion.block_mode = BlockMode::Merge;
    std::string joined;
    std::string buffer;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const std::string block(blocks.text(i, buffer));
        const std::string result = iau_convert_text(block_request, block, backend);
        if (i > 0) {
            joined += "\n\n";
        }
        joined += text::trim_right(result);
    }
    return joined + "\n";
}

// Runs the toolkit steps from `input` to `output` for the pair, or gives false when the
// toolkit has no path for it.
bool run_toolkit_path(const IauBackend& backend, const DetectedFormat& source, Format target,
                      const WorkDirectory& work, const std::filesystem::path& input,
                      const std::filesystem::path& output) {
    const bool obs80_source = source == DetectedFormat::known(Format::obs80());
    if (obs80_source && target.is_ades_xml()) {
        backend.obs80_to_xml(input, output, true);
    } else if (obs80_source && target.is_ades_psv()) {
        const std::filesystem::path middle = work / MIDDLE_FILE;
        backend.obs80_to_xml(input, middle, true);
        backend.xml_to_psv(middle, output);
    } else if (source.is_ades_xml() && target.is_obs80()) {
        backend.xml_to_obs80(input, output);
    } else if (source.is_ades_xml() && target.is_ades_psv()) {
        backend.xml_to_psv(input, output);
    } else {
        return false;
    }
    return true;
}

// The input text into the file the toolkit reads, a piece at a time, letting each piece of a mapped
// input go once it is written, so that the copy does not bring the whole input into memory.
void write_input_file(const ExaminedInput& input, const std::filesystem::path& file) {
    FileOutput output(file.string());
    const std::string_view text = input.text();
    for (std::size_t at = 0; at < text.size(); at += TextOutput::kPieceBytes) {
        output.write(text.substr(at, TextOutput::kPieceBytes));
        input.release_before(at + TextOutput::kPieceBytes);
    }
    output.commit();
}

// Hands the toolkit's result file to `output` a piece at a time. The toolkit writes UTF-8 with
// LF line ends, which is what reading it as text would give.
void copy_result(const std::filesystem::path& file, TextOutput& output) {
    std::ifstream result(file, std::ios::binary);
    if (!result) {
        throw std::system_error(errno, std::generic_category(), "Cannot read '" + file.string() + "'");
    }
    std::string piece(TextOutput::kPieceBytes, '\0');
    while (result.read(piece.data(), static_cast<std::streamsize>(piece.size())) || result.gcount() > 0) {
        output.text().append(piece.data(), static_cast<std::size_t>(result.gcount()));
        output.record_done();
    }
    if (result.bad()) {
        throw std::system_error(EIO, std::generic_category(), "Cannot read '" + file.string() + "'");
    }
}

void convert_available(const IauRouteRequest& request, const ExaminedInput& input, const IauBackend& backend,
                       TextOutput& output) {
    const DetectedFormat& source = input.source();
    const ConversionRequest& conversion = request.conversion;
    if (conversion.block_mode == BlockMode::Separate && input.blocks().size() > 1) {
        output.text() += convert_blocks_separately(request, backend, input.blocks());
        output.record_done();
        return;
    }

    WorkDirectory work(route_work_root(request.project_root), WORK_DIRECTORY_PREFIX);
    const std::filesystem::path input_file = work / ("input" + _suffix_for_format(source.name()));
    const std::filesystem::path output_file = work / ("output" + _suffix_for_format(conversion.target.name()));
    write_input_file(input, input_file);

    if (source.is_ades_psv()) {
        convert(conversion, input, output, nullptr, request.skipped);
    } else if (run_toolkit_path(backend, source, conversion.target, work, input_file, output_file)) {
        copy_result(output_file, output);
    } else {
        throw std::runtime_error("IAU backend path not implemented for " + std::string(source.name()) + " -> " +
                                 std::string(conversion.target.name()));
    }
    work.remove();
}

}  // namespace

void iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauBackend& backend,
                 TextOutput& output) {
    require_available(backend);
    convert_available(request, input, backend, output);
}

std::string iau_convert(const IauRouteRequest& request, const ExaminedInput& input, const IauBackend& backend) {
    StringOutput output;
    iau_convert(request, input, backend, output);
    return std::move(output).take();
}

std::string iau_convert_text(const IauRouteRequest& request, std::string_view text, const IauBackend& backend) {
    require_available(backend);
    StringOutput output;
    convert_available(request, ExaminedInput(text, request.conversion), backend, output);
    return std::move(output).take();
}

}  // namespace vantiro
