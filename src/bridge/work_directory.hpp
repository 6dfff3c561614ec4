#pragma once
// A temporary folder for one conversion, removed with everything in it when it ends.

#include <filesystem>
#include <string_view>

namespace vantiro {

class WorkDirectory {
public:
    // Creates a folder with a unique name beginning with `prefix` inside `parent`, creating
    // `parent` (and its missing parents) first. Throws std::system_error or
    // std::filesystem::filesystem_error with the file system's message.
    WorkDirectory(const std::filesystem::path& parent, std::string_view prefix);
    WorkDirectory(const WorkDirectory&) = delete;
    WorkDirectory& operator=(const WorkDirectory&) = delete;
    // Removes the folder if remove() has not; a failure here is ignored, as the conversion has
    // failed already.
    ~WorkDirectory();

    const std::filesystem::path& path() const noexcept { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    // Removes the folder with everything in it. Throws std::filesystem::filesystem_error when
    // it cannot be removed.
    void remove();

private:
    std::filesystem::path path_;
    bool removed_ = false;
};

}  // namespace vantiro
