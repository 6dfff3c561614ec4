// The bridge's validation: a toolkit validator's command-line entry run in this process.
#include <sstream>
#include <vector>

#include "bridge/iau_backend.hpp"
#include "bridge/toolkit_calls.hpp"
#include "reference/convertutility/convertutility_tools.hpp"
#include "reference/validators/valgeneral.hpp"
#include "reference/validators/valsubmit.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The failure a validator's entry reported on standard error ("TOOL: MESSAGE"), as its
// message; "TOOL exited with STATUS" when it reported nothing.
std::string validator_failure(const std::string& tool, int status, const std::string& errors) {
    // Example: tool "valsubmit", errors "  valsubmit: bad root\n" trims to "valsubmit: bad root"
    // and gives "bad root"; the prefix is removed only at the very start of the trimmed text. The
    // view points into `errors`, which outlives the return.
    std::string_view message = text::trim(errors);
    if (message.empty()) {
        return tool + " exited with " + std::to_string(status);
    }
    if (const std::string prefix = tool + ": "; message.starts_with(prefix)) {
        message.remove_prefix(prefix.size());
    }
    return std::string(message);
}

}  // namespace

std::string IauBackend::validate_xml(const std::filesystem::path& input_path, bool submit) const {
    return as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        // Only `submit` chooses between the two validators; the same name is checked against the
        // reported prefix on failure.
        const std::string tool = submit ? "valsubmit" : "valgeneral";
        // The tool name goes first, in the place argv[0] would hold, before the single input path.
        const std::vector<std::string> arguments = {tool, path_argument(input_path)};
        std::istringstream no_input;
        std::ostringstream output;
        std::ostringstream errors;
        const ades::ToolStreams streams{no_input, output, errors, false};
        const int status = submit ? ades::valsubmitMain(arguments, streams)
                                  : ades::valgeneralMain(arguments, streams);
        // Any non-zero status throws, so a successful call returns everything the validator wrote,
        // standard output before standard error.
        if (status != 0) {
            throw IauBackendError(validator_failure(tool, status, errors.str()));
        }
        return output.str() + errors.str();
    });
}

IauSchemaCheck IauBackend::check_schema(const std::filesystem::path& input_path, bool submit,
                                        const std::filesystem::path& report_directory) const {
    return as_iau_backend_error([&] {
        std::ostringstream console;
        // The validator writes its console text into this in-memory stream instead of the
        // process's own streams; the report directory travels in the setting.
        const ades::ValidationSetting setting{console, find_toolkit(toolkit_), report_directory};
        const ades::ValidationResult failure =
            submit ? ades::valsubmit(input_path, setting) : ades::valgeneral(input_path, setting);
        // A failure comes back as a value, not an exception, so a failing candidate still returns
        // its console text, with passed false.
        return IauSchemaCheck{.passed = !failure.has_value(), .report = console.str()};
    });
}

}  // namespace vantiro
