#pragma once
// Temporary files and folders named after the process that made them, so that what a killed
// process (SIGKILL, a power cut) left behind can be told apart from what a running one uses,
// and removed by the next run.

#include <filesystem>
#include <string>
#include <string_view>

namespace vantiro::text {

// `prefix` followed by this process's id and `separator`: the start of a temporary name.
std::string process_owned_prefix(std::string_view prefix, char separator);

// Removes everything in `folder` whose name is `prefix`, a process id and a non-digit, when
// that process is no longer running and the entry belongs to this process's user; a folder is
// removed with its content, a link as itself. Failures are ignored: what stays is tried again
// by the next run.
void remove_stale_entries(const std::filesystem::path& folder, std::string_view prefix) noexcept;

}  // namespace vantiro::text
