#pragma once
// A file the checks of file-based converters write their input to: one folder per process under
// the system's temporary folder, removed when the process ends normally.

#include <filesystem>
#include <string_view>

namespace vantiro::fuzz {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes `bytes` to the file `name` in the folder and gives its path.
    std::filesystem::path write(std::string_view name, std::string_view bytes) const;
    std::filesystem::path path(std::string_view name) const { return folder_ / name; }

private:
    std::filesystem::path folder_;
};

}  // namespace vantiro::fuzz
