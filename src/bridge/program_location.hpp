#pragma once
// Where a program of the family runs from, and where that lets it keep files.

#include <filesystem>
#include <optional>

namespace vantiro {

// Whether `directory` exists and this process may create files in it.
bool is_writable_directory(const std::filesystem::path& directory);

// The folder of the running executable. Throws std::system_error when it cannot be found.
std::filesystem::path running_executable_directory();

// <prefix>/share/vantiro when the executable lies in <prefix>/bin of an installation that
// holds that folder; nothing for a program run from its build or from a folder of its own.
std::optional<std::filesystem::path> installed_share_directory(
    const std::filesystem::path& executable_directory);

// The project root below which the "iau" route keeps its work root logs/: the parent of the
// executable's folder, or empty for an installed program, whose prefix belongs to the package
// manager (the route then works in the system's temporary folder).
std::filesystem::path route_project_root(const std::filesystem::path& executable_directory);

// The folder that holds the route's working folders: logs/ below `project_root` when it is
// there or can be made there and can be written, else the system's temporary folder (also
// for an empty project root).
std::filesystem::path route_work_root(const std::filesystem::path& project_root);

}  // namespace vantiro
