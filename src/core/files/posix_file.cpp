/*
 * Wraps the POSIX calls the file code needs. It opens files for reading and creates temporary
 * files with no name. It writes and reads whole buffers, retrying on EINTR, and turns errno into
 * std::system_error naming the action and the path.
 */
#include "core/files/posix_file.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace vantiro {

void throw_file_error(int error, std::string_view action, const std::filesystem::path& path) {
    // For the action "Cannot read" and the path in.txt, the message is: Cannot read 'in.txt'.
    throw std::system_error(error, std::generic_category(), std::string(action) + " '" + path.string() + "'");
}

FileDescriptor open_for_reading(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) throw_file_error(errno, "Cannot read", path);
    return fd;
}

FileDescriptor open_unnamed_temporary_file() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Falls back to a named file whenever O_TMPFILE fails, for any reason.
    if (fd >= 0) return FileDescriptor(fd);
    std::string name = (folder / "vantiro-output-XXXXXX").string();
    // mkostemp replaces the XXXXXX in `name` itself, which is why the string's own buffer is
    // passed.
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named < 0) throw_file_error(errno, "Cannot create a temporary file in", folder);
    ::unlink(name.c_str());
    return FileDescriptor(named);
}

void write_to_temporary_file(const FileDescriptor& fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot write the temporary file in", std::filesystem::temp_directory_path());
        }
        // A short write leaves the rest of the bytes for the next turn.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

std::string read_all_bytes(const FileDescriptor& fd, const std::filesystem::path& path) {
    constexpr std::size_t kSmallestRead = std::size_t{1} << 16;
    std::string bytes;
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        // One byte more than the size, so that the end shows without growing the buffer.
        bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    }
    std::size_t filled = 0;
    while (true) {
        // The buffer grows by doubling, to at least 64 KiB. A 100-byte regular file gets a
        // 101-byte buffer and reads 100 bytes. A read into the last byte then returns 0, and the
        // loop ends without growing. A pipe starts at 65536 bytes and doubles each time the buffer
        // fills.
        if (filled == bytes.size()) bytes.resize(std::max(bytes.size() * 2, kSmallestRead));
        const ssize_t count = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw_file_error(errno, "Cannot read", path);
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace vantiro
