#pragma once
// The bridge to the reference toolkit: whether it can be used, and one operation per toolkit
// converter or validator, on file paths. Every toolkit failure that reaches an operation
// becomes an IauBackendError with the toolkit's message, the failure attached as its cause.

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "bridge/iau_backend_error.hpp"
#include "bridge/iau_toolkit.hpp"

namespace vantiro {

// Whether the toolkit can be used, and why not.
struct IauAvailability {
    bool available = false;
    std::string detail;
};

// The outcome of a schema check: whether the candidate passed, and what the validator wrote
// (its no-declaration line, if any, and its result lines with the failure report).
struct IauSchemaCheck {
    bool passed = false;
    std::string report;
};

class IauBackend {
public:
    // `report` receives what the toolkit reports while it converts (for example the OBS80
    // lines it had to leave out); it must outlive the backend.
    IauBackend(IauToolkit toolkit, std::ostream& report)
        : toolkit_(std::move(toolkit)), report_(report) {}

    // (true, "IAU-ADES backend available") when the toolkit can be made ready, otherwise
    // (false, the failure's message). Never throws.
    IauAvailability available() const noexcept;

    // OBS80 file to ADES XML file, radar pairs split, UTF-8 in and out. The converter leaves
    // bad lines out and reports them; when its conversion pass stops early it reports why and
    // writes no output file.
    void obs80_to_xml(const std::filesystem::path& input_path,
                      const std::filesystem::path& output_path, bool submission = false) const;

    // ADES XML file to OBS80 file, with header lines and the normal precisions. The output
    // file is created or emptied first; the converter's messages stand in it where they
    // arise, and go to the report as well. On failure the file keeps what had been written.
    void xml_to_obs80(const std::filesystem::path& input_path,
                      const std::filesystem::path& output_path) const;

    // ADES XML file to ADES PSV file in UTF-8.
    void xml_to_psv(const std::filesystem::path& input_path,
                    const std::filesystem::path& output_path) const;

    // ADES PSV file to ADES XML file, after rewriting loose version lines in a temporary copy
    // (_normalized_psv_for_iau), which is deleted in every case. A PSV structural error, which
    // ends the toolkit's command-line tool with exit status -1, is an IauBackendError here.
    void psv_to_xml(const std::filesystem::path& input_path,
                    const std::filesystem::path& output_path) const;

    // What the submission (`submit`) or general schema validator writes about `input_path`,
    // standard output followed by standard error. The validator runs in this process through
    // its command-line entry and leaves its report file (valsubmit.file or valgeneral.file)
    // in the current working directory.
    std::string validate_xml(const std::filesystem::path& input_path, bool submit = false) const;

    // validate_xml with the outcome: the same text, and whether the candidate passed. The
    // report file goes into `report_directory` instead of the current working directory.
    IauSchemaCheck check_schema(const std::filesystem::path& input_path, bool submit,
                                const std::filesystem::path& report_directory) const;

    // Runs the toolkit tool `module` as a child process with the input and output paths as
    // its two arguments, creating the output's folder first. An exit status other than 0
    // fails with the tool's standard output and standard error, each trimmed, the non-empty
    // ones joined by LF, or "<module> exited with <status>" when both are empty.
    void _run_iau_module(std::string_view module, const std::filesystem::path& input_path,
                         const std::filesystem::path& output_path) const;

private:
    IauToolkit toolkit_;
    std::ostream& report_;
};

}  // namespace vantiro
