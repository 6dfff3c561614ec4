/*
 * Locates the reference toolkit's data files and tool executables for the bridge. find_toolkit
 * either checks a named data folder for the master file or hands back the toolkit's own path
 * lookup, make_toolkit_ready adds reading the master tables, and tool_executable maps an allowed
 * tool name to a file in the tools folder.
 */
#include "bridge/iau_toolkit.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>

#include "bridge/program_location.hpp"
#include "reference/AdesError.hpp"
#include "reference/adesutility/adesutility_tables.hpp"

namespace vantiro {
namespace {

// The only names tool_executable accepts; any other name throws before a path is built, so
// separators or ".." never reach the path join.
constexpr std::array<std::string_view, 12> TOOLKIT_TOOLS = {
    "mpc80coltoxml", "xmltompc80col", "psvtoxml", "xmltopsv",  "jsontoxml", "xmltojson",
    "valsubmit",     "valgeneral",    "valall",   "validate", "valades",   "readxmlpy"};

}  // namespace

ades::AdesDataPaths find_toolkit(const IauToolkit& toolkit) {
    // An empty data folder is not checked here; the result of ades::adesDataPaths() is returned as
    // it is.
    if (toolkit.data_directory.empty()) {
        return ades::adesDataPaths();
    }
    const ades::AdesDataPaths paths{toolkit.data_directory};
    std::error_code error;
    // The error_code overload keeps a file system error from throwing; such a path counts as not a
    // regular file and becomes the AdesError below.
    if (!std::filesystem::is_regular_file(paths.adesmaster(), error)) {
        throw ades::AdesError("cannot find the ADES master file " + paths.adesmaster().string());
    }
    return paths;
}

void make_toolkit_ready(const IauToolkit& toolkit) {
    find_toolkit(toolkit);
    // Finding comes first, so a missing master file fails with the AdesError above before any
    // table is read.
    ades::getAdesTables();
}

std::filesystem::path tool_executable(const IauToolkit& toolkit, std::string_view tool) {
    if (std::ranges::find(TOOLKIT_TOOLS, tool) == TOOLKIT_TOOLS.end()) {
        throw ades::AdesError("no toolkit tool is called " + std::string(tool));
    }
    // With no tools folder named, this throws std::system_error when /proc/self/exe cannot be
    // read.
    const std::filesystem::path directory = toolkit.tools_directory.empty()
                                                ? running_executable_directory()
                                                : toolkit.tools_directory;
    return directory / tool;
}

}  // namespace vantiro
