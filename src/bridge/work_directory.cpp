/*
 * Creates one uniquely named folder with mkdtemp, after clearing entries that stale runs left
 * under the same prefix. It registers removal on interrupt for the folder and for each file named
 * through operator/. The destructor removes the folder quietly unless remove() has done so
 * already.
 */
#include "bridge/work_directory.hpp"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include "text/stale_files.hpp"

namespace vantiro {

WorkDirectory::WorkDirectory(const std::filesystem::path& parent, std::string_view prefix) {
    std::filesystem::create_directories(parent);
    text::remove_stale_entries(parent, prefix);
    // mkdtemp replaces the six trailing X characters in place, so `name` then holds the created
    // path.
    std::string name = (parent / (text::process_owned_prefix(prefix, '_') + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot create a working folder in '" + parent.string() + "'");
    }
    path_ = name;
    watches_.push_back(std::make_unique<text::RemovalOnInterrupt>(path_));
}

WorkDirectory::~WorkDirectory() {
    if (!removed_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

std::filesystem::path WorkDirectory::operator/(std::string_view name) const {
    std::filesystem::path file = path_ / name;
    // Naming the same file again adds no second watch.
    if (std::ranges::find(watched_names_, name) == watched_names_.end()) {
        watched_names_.emplace_back(name);
        watches_.push_back(std::make_unique<text::RemovalOnInterrupt>(file));
    }
    return file;
}

void WorkDirectory::remove() {
    std::filesystem::remove_all(path_);
    // This is reached only if remove_all did not throw, so after a failure the destructor tries
    // again.
    removed_ = true;
}

}  // namespace vantiro
