#pragma once
// Files that an interrupted program must not leave behind: while registered, a path is removed
// when the process receives SIGINT, SIGTERM, SIGHUP or SIGPIPE (a reader that went away, as
// `| head` does), before the signal takes its usual course. Files are removed before folders, so
// a working folder is removed too when every file in it was registered.
//
// The handlers are installed with the first registration, and only for a signal whose
// disposition is still the default one: a program that ignores a signal, or handles it itself,
// keeps its choice. Up to kCapacity paths are watched at a time; a path registered beyond
// that is simply not watched.

#include <cstddef>
#include <filesystem>
#include <memory>

namespace vantiro::text {

class RemovalOnInterrupt {
public:
    static constexpr std::size_t kCapacity = 64;

    // Watches `path` until this object is destroyed or release() is called.
    explicit RemovalOnInterrupt(const std::filesystem::path& path);
    ~RemovalOnInterrupt();
    RemovalOnInterrupt(const RemovalOnInterrupt&) = delete;
    RemovalOnInterrupt& operator=(const RemovalOnInterrupt&) = delete;

    // Stops watching the path (it was removed, or it is wanted now).
    void release() noexcept;

private:
    std::unique_ptr<char[]> path_;  // stays where it is while a handler may read it
    std::size_t slot_;
};

}  // namespace vantiro::text
