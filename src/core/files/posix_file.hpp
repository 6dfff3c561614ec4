#pragma once
// A POSIX file descriptor with its lifetime, and the file errors of the conversion core.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include <unistd.h>

namespace vantiro {

// Throws std::system_error for `error` (an errno value), naming the action and the path.
[[noreturn]] void throw_file_error(int error, std::string_view action, const std::filesystem::path& path);

// Owns a POSIX file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }
    // Closes now, reporting the error a deferred write may only show at close.
    int close() noexcept {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// Opens `path` for reading; throws the "Cannot read" file error when it cannot be opened.
FileDescriptor open_for_reading(const std::filesystem::path& path);

// A new file for reading and writing in the system's temporary folder that has no name
// (O_TMPFILE), so that nothing stays behind whatever ends the process; a file system without
// unnamed files gets a named one, removed at once. Throws the file error when none can be made.
FileDescriptor open_unnamed_temporary_file();

// Writes all of `bytes`; throws the file error "Cannot write the temporary file in" the
// temporary folder when they cannot be written.
void write_to_temporary_file(const FileDescriptor& fd, std::string_view bytes);

// Reads everything left in the file, sized up front when it is a regular file.
std::string read_all_bytes(const FileDescriptor& fd, const std::filesystem::path& path);

}  // namespace vantiro
