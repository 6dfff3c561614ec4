#pragma once
// Runs a built executable as a user would: in a given folder, with given standard input,
// capturing standard output, standard error and the exit status.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/test_files.hpp"

namespace vantiro::test_support {

struct CommandOutcome {
    int status;  // -1 when the process did not exit normally (a crash)
    std::string out;
    std::string err;
};

inline std::string shell_quoted(const std::string& word) {
    std::string quoted = "'";
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Standard input comes from the file `stdin_file` in `folder` when given, else is empty.
inline CommandOutcome run_command(const std::filesystem::path& folder, const std::filesystem::path& executable,
                                  const std::vector<std::string>& arguments, const std::string& stdin_file = {}) {
    const std::filesystem::path input = folder / ".stdin";
    if (stdin_file.empty()) write_bytes(input, "");
    std::string command = "cd " + shell_quoted(folder.string()) + " && " + shell_quoted(executable.string());
    for (const std::string& argument : arguments) command += " " + shell_quoted(argument);
    command += " < " + shell_quoted(stdin_file.empty() ? input.string() : stdin_file) + " > .stdout 2> .stderr";
    const int raw = std::system(command.c_str());
    CommandOutcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_bytes(folder / ".stdout"),
                           read_bytes(folder / ".stderr")};
    for (const char* name : {".stdin", ".stdout", ".stderr"}) std::filesystem::remove(folder / name);
    return outcome;
}

}  // namespace vantiro::test_support
