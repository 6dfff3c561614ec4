#pragma once
// A temporary file that exists for the lifetime of its owner.

#include <filesystem>
#include <optional>
#include <string>

#include "text/removal_on_interrupt.hpp"

namespace ades {

// Creates a new empty file, readable by its owner only, in the system's temporary folder;
// the destructor removes whatever then stands at that path, and so does an interrupting signal
// (RemovalOnInterrupt), a closed pipe on standard output included. The name carries the
// process id, so that a file left by a killed run is removed by the next one.
class TemporaryFile {
public:
    // `label` becomes part of the file name. Throws AdesError when no file can be created.
    explicit TemporaryFile(const std::string& label);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    const std::filesystem::path& path() const noexcept { return path_; }

private:
    std::filesystem::path path_;
    std::optional<vantiro::text::RemovalOnInterrupt> removal_;
};

}  // namespace ades
