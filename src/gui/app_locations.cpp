/*
 * Works out, from the executable's folder, where the window keeps settings, finds assets and roots
 * its work folder. Whether installed_share_directory finds a share folder decides two things: that
 * folder becomes the resource root, and the settings move to the user's configuration folder.
 */
#include "gui/app_locations.hpp"

#include <optional>
#include <system_error>

#include <QStandardPaths>

#include "bridge/program_location.hpp"
#include "gui/qt_text.hpp"

namespace vantiro::gui {
namespace {

constexpr std::string_view CONFIG_FOLDER = "vantiro";

// The executable's own folder holds the settings only when the program is not installed and the
// folder is writable. Otherwise the user folder is used, created first when missing.
std::filesystem::path settings_folder(const std::filesystem::path& executable_dir, bool installed,
                                      const std::filesystem::path& user_config_dir) {
    if (!installed && is_writable_directory(executable_dir)) {
        return executable_dir;
    }
    // A folder that cannot be made leaves the settings unwritten, as any write failure does.
    std::error_code ignored;
    std::filesystem::create_directories(user_config_dir, ignored);
    return user_config_dir;
}

}  // namespace

AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir,
                                          const std::filesystem::path& user_config_dir) {
    // Normalized first, so every lookup sees the plain folder; for example a/bin/../bin becomes
    // a/bin.
    const std::filesystem::path root = executable_dir.lexically_normal();
    const std::optional<std::filesystem::path> share = installed_share_directory(root);
    return AppLocations{
        .runtime_root = settings_folder(root, share.has_value(), user_config_dir),
        .resource_root = share.value_or(root),
        .project_root = route_project_root(root),
    };
}

AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir) {
    // Qt's generic configuration folder for this system, with the vantiro folder appended below
    // it.
    const std::filesystem::path config_home = qstring_to_path(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return locations_for_executable_dir(executable_dir, config_home / CONFIG_FOLDER);
}

}  // namespace vantiro::gui
