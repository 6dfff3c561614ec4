#include "core/files/posix_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace vantiro {

void throw_file_error(int error, std::string_view action, const std::filesystem::path& path) {
    throw std::system_error(error, std::generic_category(), std::string(action) + " '" + path.string() + "'");
}

FileDescriptor open_for_reading(const std::filesystem::path& path) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) throw_file_error(errno, "Cannot read", path);
    return fd;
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
