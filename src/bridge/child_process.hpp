#pragma once
// Running another program and capturing what it writes.

#include <filesystem>
#include <string>
#include <vector>

namespace vantiro {

struct ChildProcessResult {
    // The program's exit status, or minus the number of the signal that ended it.
    int exit_status = 0;
    std::string standard_output;  // as written, bytes
    std::string standard_error;   // as written, bytes
};

// Runs `executable` with `arguments` (each passed as one argument, never through a shell) in
// this process's environment, with standard input from the null device, and waits for it.
// Throws std::system_error when the program cannot be started.
ChildProcessResult run_child_process(const std::filesystem::path& executable,
                                     const std::vector<std::string>& arguments);

}  // namespace vantiro
