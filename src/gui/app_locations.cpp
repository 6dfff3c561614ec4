#include "gui/app_locations.hpp"

namespace vantiro::gui {

AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir) {
    const std::filesystem::path root = executable_dir.lexically_normal();
    return AppLocations{root, root, root.parent_path()};
}

}  // namespace vantiro::gui
