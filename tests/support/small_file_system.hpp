#pragma once
// A small file system that fills up quickly: a tmpfs of a given size mounted on a scratch
// folder. Mounting needs root; where it is not allowed, mounted() is false and reason() says why,
// for a test to skip with.

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/test_files.hpp"

namespace vantiro::test_support {

class SmallFileSystem {
public:
    explicit SmallFileSystem(std::size_t bytes = 64 * 1024) {
        const std::string options = "size=" + std::to_string(bytes);
        if (::mount("tmpfs", folder_.path().c_str(), "tmpfs", 0, options.c_str()) == 0) {
            mounted_ = true;
        } else {
            reason_ = std::string("cannot mount a small tmpfs to fill up: ") + std::strerror(errno);
        }
    }
    ~SmallFileSystem() {
        if (mounted_) ::umount2(folder_.path().c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool mounted() const noexcept { return mounted_; }
    const std::string& reason() const noexcept { return reason_; }
    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }

private:
    ScratchDir folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace vantiro::test_support
