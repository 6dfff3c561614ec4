#pragma once
// Where the bridge finds the reference toolkit: its data folder (the ADES master definition
// and the stylesheets) and its command-line tools.

#include <filesystem>
#include <string_view>

#include "reference/adesutility/adesutility_paths.hpp"

namespace vantiro {

struct IauToolkit {
    // The toolkit's data folder, which must hold xml/adesmaster.xml. Empty: the folder the
    // toolkit finds itself, beside the executable or else the development copy in the source
    // tree. The converters always read the master tables through the toolkit's own lookup, so
    // a folder named here only decides whether the bridge counts the toolkit as usable.
    std::filesystem::path data_directory;
    // The folder of the toolkit's tool executables. Empty: the running executable's folder.
    std::filesystem::path tools_directory;
};

// The toolkit's data files. Throws ades::AdesError when no data folder holds the master file.
ades::AdesDataPaths find_toolkit(const IauToolkit& toolkit);

// Finds the toolkit and reads its master tables. They are read once per process; after a
// failure the next call tries again. Throws what finding or reading throws.
void make_toolkit_ready(const IauToolkit& toolkit);

// The executable of the toolkit tool `tool` (one of the toolkit's tool names). Throws
// ades::AdesError for any other name, so that no name can lead outside the tools' folder.
std::filesystem::path tool_executable(const IauToolkit& toolkit, std::string_view tool);

}  // namespace vantiro
