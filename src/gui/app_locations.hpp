#pragma once
// Where the window finds its settings, its icons and the reference route's work folder.

#include <filesystem>

namespace vantiro::gui {

struct AppLocations {
    std::filesystem::path runtime_root;   // holds the settings file
    std::filesystem::path resource_root;  // holds assets/
    std::filesystem::path project_root;   // holds logs/, the reference route's work root
};

// The executable's folder is the runtime and resource root (the build copies assets/ beside the
// executable); the project root is its parent.
AppLocations locations_for_executable_dir(const std::filesystem::path& executable_dir);

}  // namespace vantiro::gui
