#pragma once
// Where the window finds its settings, its icons and the reference route's work folder.

#include <filesystem>

#include "bridge/iau_toolkit.hpp"

namespace vantiro::gui {

struct AppLocations {
    std::filesystem::path runtime_root;   // holds the settings file
    std::filesystem::path resource_root;  // holds assets/
    // Holds logs/, the reference route's work root; empty: the system's temporary folder.
    std::filesystem::path project_root;
    IauToolkit reference_toolkit = {};    // where the reference route finds the toolkit
};

// The locations of a window whose executable lies in `executable_dir`:
//  - run from its build or a folder of its own, assets/ lies beside the executable and logs/
//    in the folder above it; installed below a prefix (<prefix>/bin beside
//    <prefix>/share/vantiro), assets/ lies in share/vantiro and the route works in the
//    system's temporary folder;
//  - the settings file lies beside the executable when that folder can be written and the
//    program is not installed, else in `user_config_dir`, which is created when missing.
// The reference toolkit is found as it finds itself.
AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir,
                                          const std::filesystem::path& user_config_dir);

// The same with the user's configuration folder of this system (~/.config/vantiro).
AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir);

}  // namespace vantiro::gui
