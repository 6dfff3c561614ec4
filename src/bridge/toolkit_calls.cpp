/*
 * Makes a path a tool argument, prefixing "./" before a leading dash.
 */
#include "bridge/toolkit_calls.hpp"

namespace vantiro {

std::string path_argument(const std::filesystem::path& path) {
    const std::string text = path.string();
    return text.starts_with('-') ? "./" + text : text;
}

}  // namespace vantiro
