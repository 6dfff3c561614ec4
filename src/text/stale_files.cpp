/*
 * Builds temporary-name prefixes that carry this process's id, and clears a folder of entries
 * whose name carries the id of a process that no longer exists. owner_process reads the id out of
 * a name, is_gone probes that id, and belongs_to_this_user checks the entry's owner with lstat. An
 * entry is removed only when both checks hold.
 */
#include "text/stale_files.hpp"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace vantiro::text {
namespace {

// The process id that `name` carries after `prefix`, or 0.
pid_t owner_process(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    const std::string_view rest = name.substr(prefix.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    // Digits must be followed by something. With prefix "tmp-", the name "tmp-123.x" gives 123,
    // while "tmp-123" and "tmp-x" give 0.
    const bool separated = end != rest.data() + rest.size();
    return error == std::errc{} && end != rest.data() && separated ? pid : 0;
}

// kill with signal 0 only probes. ESRCH alone means gone, so EPERM keeps the entry, and 0 and this
// process's own id never count.
bool is_gone(pid_t pid) { return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH; }

bool belongs_to_this_user(const std::filesystem::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

}  // namespace

std::string process_owned_prefix(std::string_view prefix, char separator) {
    return std::string(prefix) + std::to_string(::getpid()) + separator;
}

void remove_stale_entries(const std::filesystem::path& folder, std::string_view prefix) noexcept {
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::filesystem::path& path = entries->path();
        if (is_gone(owner_process(path.filename().native(), prefix)) && belongs_to_this_user(path)) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
}

}  // namespace vantiro::text
