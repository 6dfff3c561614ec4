#pragma once
// The checks shared by the validation tools: an ADES XML candidate against a built schema or
// against a schema generated from the ADES master definition, and the XML-declaration check.
// The candidate is a file, read through while it is checked and never held whole, so that a
// file of any size is checked in the same memory.
//
// Every check writes its result lines twice: to `console` (the tool's standard output) and to
// `out` (the tool's open report file).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "reference/adesutility/adesutility_paths.hpp"
#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_schema.hpp"

namespace ades {

// The failure report of a schema check, or nothing when the candidate passed.
using ValidationResult = std::optional<std::string>;
// Results by schema name, in the order the schemas were checked.
using ValidationResults = std::vector<std::pair<std::string, ValidationResult>>;

// Checks the file `candidate` against `schema`. Passed: writes "NAME is OK". Failed (whatever
// the check raised): writes "NAME has failed:" and then the failure report to `console`, and
// "NAME has failed: " to `out`, and gives the report, which carries the validator's
// messages with the line in the candidate.
ValidationResult validate_schema(const std::string& schemaName, const XmlSchema& schema,
                                 const std::filesystem::path& candidate, std::ostream& out,
                                 std::ostream& console);

// Reads `adesmaster` and the stylesheet `schemaxslt`, generates the schema from them and
// checks `candidate` against it. A data file that cannot be read or a stylesheet that gives
// no usable schema throws XmlError.
ValidationResult validate_xslt(const std::string& schemaName,
                               const std::filesystem::path& schemaxslt,
                               const std::filesystem::path& candidate, std::ostream& out,
                               std::ostream& console, const std::filesystem::path& adesmaster);

// validate_xslt for every named stylesheet, in order, each whatever the others gave.
ValidationResults validate_xslts(const NamedPaths& schemaxslts, const std::filesystem::path& candidate,
                                 std::ostream& out, std::ostream& console,
                                 const std::filesystem::path& adesmaster);

// Writes "candidate file PATH has no XML declaration" unless the first line of `xmlfile`
// that is not blank begins with "<?xml" and has "?>" later on. The file is read as UTF-8
// text, a piece at a time; a byte-order mark counts as text, not as white space. Throws
// AdesError when the file cannot be read or is not UTF-8.
void validate_xml_declaration(const std::filesystem::path& xmlfile, std::ostream& out,
                              std::ostream& console);

// What a validation tool needs besides its input files.
struct ValidationSetting {
    // The tool's standard output.
    std::ostream& console;
    // The toolkit's data files.
    AdesDataPaths data;
    // Where the report file goes; empty for the current working directory.
    std::filesystem::path reportDirectory;

    std::filesystem::path reportPath(const std::string& fileName) const {
        return reportDirectory.empty() ? std::filesystem::path(fileName)
                                       : reportDirectory / fileName;
    }
};

// The run shared by valsubmit, valgeneral and valall: read the candidate through (XmlError
// when it cannot be read or is not well-formed; the report of an earlier run is removed then, so that
// it cannot speak for this run), open the report file
// `reportFileName`, check the declaration, then check the candidate against the schema of
// each named stylesheet in order. A failing data file ends the run after the report file
// has received the lines written so far.
ValidationResults validateAgainstGeneratedSchemas(const std::filesystem::path& xmlfile,
                                                  const NamedPaths& schemaxslts,
                                                  const std::string& reportFileName,
                                                  const ValidationSetting& setting);

// The named stylesheets of `data` whose names are listed, in the order listed. Throws
// AdesError for a name without stylesheet.
NamedPaths selectSchemaStylesheets(const AdesDataPaths& data,
                                   const std::vector<std::string>& schemaNames);

}  // namespace ades
