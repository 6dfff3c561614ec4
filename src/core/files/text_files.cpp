// Reading text files with the decoding policy, and writing them so that an existing file is
// replaced only by a complete new one.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "core/files/posix_file.hpp"
#include "core/pipeline.hpp"
#include "text/decode.hpp"

namespace vantiro {
namespace {

namespace fs = std::filesystem;

// Removes the file at `path` unless release() was called: a failed write leaves no temporary behind.
class RemoveOnFailure {
public:
    explicit RemoveOnFailure(fs::path path) : path_(std::move(path)) {}
    RemoveOnFailure(const RemoveOnFailure&) = delete;
    RemoveOnFailure& operator=(const RemoveOnFailure&) = delete;
    ~RemoveOnFailure() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    void release() noexcept { path_.clear(); }

private:
    fs::path path_;
};

void write_all(int fd, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot write", path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Opens a new file beside `target` under a name no other file has, with the permissions a new
// file gets (or the target's own, when it exists).
std::pair<FileDescriptor, fs::path> create_temporary_beside(const fs::path& target) {
    std::random_device seed;
    std::mt19937_64 generator(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate = target;
        candidate += ".tmp-" + std::to_string(generator() % 1'000'000'000);
        FileDescriptor fd(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (fd.valid()) return {std::move(fd), std::move(candidate)};
        if (errno != EEXIST) throw_file_error(errno, "Cannot write", target);
    }
    throw_file_error(EEXIST, "Cannot create a temporary file for", target);
}

// Writes straight into a device, pipe or other non-regular file, which cannot be replaced.
void write_in_place(const fs::path& target, std::string_view text) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    if (!fd.valid()) throw_file_error(errno, "Cannot write", target);
    write_all(fd.get(), text, target);
    if (fd.close() != 0) throw_file_error(errno, "Cannot write", target);
}

}  // namespace

std::string read_text(const std::string& path) {
    return text::decode_file_bytes_in_place(read_all_bytes(open_for_reading(path), path));
}

void write_text(const std::string& path, std::string_view text) {
    fs::path target(path);
    if (target.has_parent_path()) {
        std::error_code error;
        fs::create_directories(target.parent_path(), error);
        if (error) throw_file_error(error.value(), "Cannot create the folder of", target);
    }

    struct stat existing {};
    const bool target_exists = ::stat(target.c_str(), &existing) == 0;
    if (target_exists) {
        if (!S_ISREG(existing.st_mode)) {
            write_in_place(target, text);
            return;
        }
        // A link is followed so that the file it names is replaced, not the link itself.
        std::error_code error;
        fs::path resolved = fs::canonical(target, error);
        if (!error) target = std::move(resolved);
    }

    auto [fd, temporary] = create_temporary_beside(target);
    RemoveOnFailure cleanup(temporary);
    if (target_exists) ::fchmod(fd.get(), existing.st_mode & 07777);
    write_all(fd.get(), text, target);
    if (::fsync(fd.get()) != 0 || fd.close() != 0) throw_file_error(errno, "Cannot write", target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) throw_file_error(errno, "Cannot write", target);
    cleanup.release();
}

}  // namespace vantiro
