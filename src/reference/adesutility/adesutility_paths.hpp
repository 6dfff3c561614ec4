#pragma once
// Where the toolkit's data files live: the ADES master definition, its table stylesheet, the
// schema and documentation stylesheets and the finished schema files.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ades {

using NamedPaths = std::vector<std::pair<std::string, std::filesystem::path>>;

// The data files below one data directory (the toolkit's "data" folder).
struct AdesDataPaths {
    std::filesystem::path dataDirectory;

    std::filesystem::path xmlpath() const { return dataDirectory / "xml"; }
    std::filesystem::path xsltpath() const { return dataDirectory / "xslt"; }
    // The folder of the schema stylesheets.
    std::filesystem::path xsdpath() const { return xsltpath() / "xsd"; }

    std::filesystem::path adesmaster() const { return xmlpath() / "adesmaster.xml"; }
    std::filesystem::path adestablexslt() const {
        return xsltpath() / "util" / "tableades.xslt";
    }
    // The schema stylesheets by schema name, in the order submit, submithuman, general,
    // generalhuman.
    NamedPaths schemaxslts() const;
    // The documentation stylesheets by name: docades, docelementstable, docsimpletypestable,
    // docgrouptypestable.
    NamedPaths latexxslt() const;
    // A finished schema file, "submit" or "general", as generated from the stylesheets.
    std::filesystem::path schemaFile(const std::string& name) const {
        return dataDirectory / "xsd" / (name + ".xsd");
    }
};

// The data directory of this installation: beside the running executable
// (<exe dir>/../share/vantiro/data or <exe dir>/data), else the source tree's reference/data
// of a development build. A candidate counts when it holds xml/adesmaster.xml. Nothing when
// none does.
std::optional<std::filesystem::path> findAdesDataDirectory();

// The paths below `dataDirectory`, or below findAdesDataDirectory() when it is empty. Throws
// AdesError naming the places searched when no data directory is found.
AdesDataPaths adesDataPaths(const std::filesystem::path& dataDirectory = {});

}  // namespace ades
