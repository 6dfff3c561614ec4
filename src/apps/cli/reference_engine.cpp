/*
 * Serves the CLI's IAU-toolkit routes: conversion through the reference engine, and schema
 * checking. A check refuses obs80, then ensures there is an ADES XML file to validate. That file
 * is the XML input itself, or one written into a temporary work directory, converting PSV input
 * with the toolkit. The check then runs on it, its report goes to `out`, and the work directory is
 * removed.
 */
#include "apps/cli/reference_engine.hpp"

#include <filesystem>
#include <ostream>
#include <stdexcept>

#include "bridge/iau_backend.hpp"
#include "bridge/program_location.hpp"
#include "bridge/work_directory.hpp"
#include "core/examined_input.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"

namespace vantiro::cli {
namespace {

constexpr std::string_view SCHEMA_WORK_PREFIX = "vantiro_schema_";

// The ADES XML file to validate: the input file itself when it is XML, else a file in `work`
// (standard input as it came, or the XML the toolkit made of the PSV input).
std::filesystem::path xml_candidate(const SchemaCheckRequest& request, const DetectedFormat& format,
                                    const IauBackend& backend, const WorkDirectory& work) {
    // Input that is not PSV is validated as it is: from its own file when there is a path,
    // otherwise after writing standard input to the work directory.
    if (!format.is_ades_psv()) {
        if (!request.input_path.empty()) return request.input_path;
        const std::filesystem::path candidate = work / "standard-input.xml";
        write_text(candidate.string(), request.text);
        return candidate;
    }
    std::filesystem::path psv = request.input_path;
    if (psv.empty()) {
        psv = work / "standard-input.psv";
        write_text(psv.string(), request.text);
    }
    // The XML takes the PSV's name with a new extension: "night.psv" gives "<work>/night.xml".
    const std::filesystem::path candidate = work.path() / psv.filename().replace_extension(".xml");
    backend.psv_to_xml(psv, candidate);
    return candidate;
}

}  // namespace

void convert_with_reference_engine(IauRouteRequest request, const InputText& input, TextOutput& output,
                                   std::ostream& report) {
    // The project root is found from the running executable's directory, and the backend gets a
    // default toolkit.
    request.project_root = route_project_root(running_executable_directory());
    const IauBackend backend({}, report);
    iau_convert(request, ExaminedInput(input, request.conversion), backend, output);
}

int check_against_schema(const SchemaCheckRequest& request, std::ostream& out, std::ostream& err) {
    const std::string filename = std::filesystem::path(request.input_path).filename().string();
    const ExaminedInput input(request.text, ConversionRequest{.source = request.source, .filename = filename});
    const DetectedFormat& format = input.source();
    // obs80 is refused before any work directory or toolkit is involved.
    if (format == DetectedFormat::known(Format::obs80())) {
        throw std::runtime_error("The schema validators check ADES XML or PSV; the input is " +
                                 std::string(format.name()) + ".");
    }
    const IauBackend backend(request.toolkit, err);
    WorkDirectory work(std::filesystem::temp_directory_path(), SCHEMA_WORK_PREFIX);
    const std::filesystem::path candidate = xml_candidate(request, format, backend, work);
    const IauSchemaCheck check = backend.check_schema(candidate, request.submit, work.path());
    out << check.report;
    out.flush();
    // The work directory is removed only after the report has been written and flushed.
    work.remove();
    // Exit status 0 means the schema check passed, and 1 means it failed.
    return check.passed ? 0 : 1;
}

}  // namespace vantiro::cli
