#include "bridge/work_directory.hpp"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace vantiro {

WorkDirectory::WorkDirectory(const std::filesystem::path& parent, std::string_view prefix) {
    std::filesystem::create_directories(parent);
    std::string name = (parent / (std::string(prefix) + "XXXXXX")).string();
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(),
                                "Cannot create a working folder in '" + parent.string() + "'");
    }
    path_ = name;
}

WorkDirectory::~WorkDirectory() {
    if (!removed_) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

void WorkDirectory::remove() {
    std::filesystem::remove_all(path_);
    removed_ = true;
}

}  // namespace vantiro
