/*
 * Decides where the program runs from and where the "iau" route may write. route_project_root uses
 * installed_share_directory to tell an installed program (empty root) from a run out of a build
 * (parent of the executable's folder); route_work_root turns that root into logs/ or falls back to
 * the system's temporary folder, with is_writable_directory as the test.
 */
#include "bridge/program_location.hpp"

#include <unistd.h>

#include <system_error>

namespace vantiro {
namespace {

constexpr std::string_view WORK_ROOT = "logs";

}  // namespace

bool is_writable_directory(const std::filesystem::path& directory) {
    std::error_code error;
    // Creating files in a directory needs both write and search permission; access() checks them
    // for the process's real user.
    return std::filesystem::is_directory(directory, error) &&
           ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::filesystem::path running_executable_directory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::system_error(error, "Cannot find the running executable");
    }
    return executable.parent_path();
}

std::optional<std::filesystem::path> installed_share_directory(
    const std::filesystem::path& executable_directory) {
    const std::filesystem::path directory = executable_directory.lexically_normal();
    // A trailing separator, as in "/usr/bin/", leaves no filename after normalizing, so its parent
    // "/usr/bin" is the folder compared with "bin".
    const std::filesystem::path bin = directory.has_filename() ? directory : directory.parent_path();
    if (bin.filename() != "bin") {
        return std::nullopt;
    }
    const std::filesystem::path share = bin.parent_path() / "share" / "vantiro";
    std::error_code error;
    if (!std::filesystem::is_directory(share, error)) {
        return std::nullopt;
    }
    return share;
}

std::filesystem::path route_project_root(const std::filesystem::path& executable_directory) {
    if (installed_share_directory(executable_directory)) {
        return {};
    }
    const std::filesystem::path directory = executable_directory.lexically_normal();
    // Example: executable folder "/home/u/proj/build" gives the root "/home/u/proj".
    return (directory.has_filename() ? directory : directory.parent_path()).parent_path();
}

std::filesystem::path route_work_root(const std::filesystem::path& project_root) {
    if (!project_root.empty()) {
        const std::filesystem::path logs = project_root / WORK_ROOT;
        std::error_code ignored;
        // The error is ignored: an existing logs/, or one that cannot be made, is judged only by
        // the writability check below.
        std::filesystem::create_directories(logs, ignored);
        if (is_writable_directory(logs)) {
            return logs;
        }
    }
    return std::filesystem::temp_directory_path();
}

}  // namespace vantiro
