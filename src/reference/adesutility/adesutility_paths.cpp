/*
 * Locates the toolkit's data directory and derives named stylesheet paths beneath it.
 * candidateDirectories lists the places to try in priority order: two relative to the running
 * executable, then a build-time directory when VANTIRO_REFERENCE_DATA_DIR is defined.
 * findAdesDataDirectory takes the first place that holds the master file. adesDataPaths uses an
 * explicit directory, unchecked, before searching.
 */
#include "reference/adesutility/adesutility_paths.hpp"

#include <system_error>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

std::vector<std::filesystem::path> candidateDirectories() {
    std::vector<std::filesystem::path> candidates;
    std::error_code error;
    // /proc/self/exe exists only on Linux; elsewhere error is set and the executable-relative
    // candidates are skipped. For example, /opt/x/bin/tool gives /opt/x/share/vantiro/data, then
    // /opt/x/bin/data.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && executable.has_parent_path()) {
        const std::filesystem::path directory = executable.parent_path();
        candidates.push_back(directory.parent_path() / "share" / "vantiro" / "data");
        candidates.push_back(directory / "data");
    }
#ifdef VANTIRO_REFERENCE_DATA_DIR
    candidates.emplace_back(VANTIRO_REFERENCE_DATA_DIR);
#endif
    return candidates;
}

bool holdsMaster(const std::filesystem::path& directory) {
    std::error_code error;
    // The error_code overload makes an inaccessible candidate count as lacking the master file
    // instead of throwing.
    return std::filesystem::is_regular_file(AdesDataPaths{directory}.adesmaster(), error);
}

}  // namespace

NamedPaths AdesDataPaths::schemaxslts() const {
    NamedPaths paths;
    for (const char* name : {"submit", "submithuman", "general", "generalhuman"}) {
        // For example, "submit" becomes xslt/xsd/submitxsd.xslt.
        paths.emplace_back(name, xsdpath() / (std::string(name) + "xsd.xslt"));
    }
    return paths;
}

NamedPaths AdesDataPaths::latexxslt() const {
    NamedPaths paths;
    for (const char* name :
         {"docades", "docelementstable", "docsimpletypestable", "docgrouptypestable"}) {
        paths.emplace_back(name, xsltpath() / "latex" / (std::string(name) + ".xslt"));
    }
    return paths;
}

std::optional<std::filesystem::path> findAdesDataDirectory() {
    for (const std::filesystem::path& candidate : candidateDirectories()) {
        if (holdsMaster(candidate)) {
            // lexically_normal folds "." and ".." parts, so "a/b/../c" is returned as "a/c".
            return candidate.lexically_normal();
        }
    }
    return std::nullopt;
}

AdesDataPaths adesDataPaths(const std::filesystem::path& dataDirectory) {
    if (!dataDirectory.empty()) {
        // An explicit directory is not checked for the master file; a wrong one fails only when
        // its files are read.
        return AdesDataPaths{dataDirectory};
    }
    if (std::optional<std::filesystem::path> found = findAdesDataDirectory()) {
        return AdesDataPaths{*found};
    }
    std::string searched;
    // The message lists the same candidates again. When none exist (no /proc link and no build
    // directory), it says "no candidate directory".
    for (const std::filesystem::path& candidate : candidateDirectories()) {
        searched += (searched.empty() ? "" : ", ") + candidate.string();
    }
    throw AdesError("cannot find the ADES data directory (xml/adesmaster.xml) in: " +
                    (searched.empty() ? std::string("no candidate directory") : searched));
}

}  // namespace ades
