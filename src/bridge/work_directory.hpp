#pragma once
// A temporary folder for one conversion, removed with everything in it when it ends.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/removal_on_interrupt.hpp"

namespace vantiro {

// The folder's name carries the process id: folders that a killed run left in `parent` are
// removed when the next one is created there. While the folder lives, an interrupting signal
// (RemovalOnInterrupt) removes it together with every file named through operator/.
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
    // The file `name` inside the folder, from now on removed by an interrupting signal too.
    std::filesystem::path operator/(std::string_view name) const;

    // Removes the folder with everything in it. Throws std::filesystem::filesystem_error when
    // it cannot be removed.
    void remove();

private:
    std::filesystem::path path_;
    bool removed_ = false;
    // Handing out a name is no change of the folder, but its removal on a signal must follow.
    mutable std::vector<std::string> watched_names_;
    mutable std::vector<std::unique_ptr<text::RemovalOnInterrupt>> watches_;
};

}  // namespace vantiro
