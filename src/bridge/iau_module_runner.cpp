// The bridge's child-process runner for the toolkit's command-line tools.
#include <string>

#include "bridge/child_process.hpp"
#include "bridge/iau_backend.hpp"
#include "bridge/toolkit_calls.hpp"
#include "text/utf8_replacing.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The captured output of a failed tool run, each stream trimmed, the non-empty ones joined by
// LF; "<module> exited with <status>" when the tool wrote nothing.
std::string module_failure(std::string_view module, const ChildProcessResult& result) {
    std::string message;
    for (const std::string& captured : {result.standard_output, result.standard_error}) {
        const std::string decoded = text::decode_utf8_replacing(captured);
        const std::string_view trimmed = text::trim(decoded);
        if (trimmed.empty()) {
            continue;
        }
        if (!message.empty()) {
            message += '\n';
        }
        message += trimmed;
    }
    if (message.empty()) {
        message = std::string(module) + " exited with " + std::to_string(result.exit_status);
    }
    return message;
}

}  // namespace

void IauBackend::_run_iau_module(std::string_view module, const std::filesystem::path& input_path,
                                 const std::filesystem::path& output_path) const {
    as_iau_backend_error([&] {
        find_toolkit(toolkit_);
        const std::filesystem::path executable = tool_executable(toolkit_, module);
        if (output_path.has_parent_path()) {
            std::filesystem::create_directories(output_path.parent_path());
        }
        const ChildProcessResult result =
            run_child_process(executable, {path_argument(input_path), path_argument(output_path)});
        if (result.exit_status != 0) {
            throw IauBackendError(module_failure(module, result));
        }
    });
}

}  // namespace vantiro
