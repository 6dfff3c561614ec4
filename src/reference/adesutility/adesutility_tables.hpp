#pragma once
// The ADES master tables: which sub-elements each element may hold (in the order they must
// appear) and must hold, and the default column layout of each kind of PSV record. They are
// read from the master definition through the table stylesheet.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reference/adesutility/adesutility_paths.hpp"

namespace ades {

using ElementNames = std::vector<std::string>;
using ElementDict = std::map<std::string, ElementNames, std::less<>>;

// One default PSV column: element name, minimum width, justification letter ("L", "R", "C"
// or "D" as applyPaddingAndJustification takes it) and decimal column.
struct PsvColumn {
    std::string name;
    int width = 0;
    std::string justification;
    int decimal = 0;

    friend bool operator==(const PsvColumn&, const PsvColumn&) = default;
};
using PsvFormatDict = std::map<std::string, std::vector<PsvColumn>, std::less<>>;

struct AdesTables {
    ElementDict allowedElementDict;
    // Incomplete by design: sub-elements inside a group other than a required choice are
    // not listed.
    ElementDict requiredElementDict;
    PsvFormatDict psvFormatDict;
    // The leaf elements whose values are text rather than numbers.
    std::set<std::string, std::less<>> textElements;
};

// Builds the tables from the table stylesheet's output, one fact per line:
//   "top" NAME                   starts element NAME afresh
//   "open" KIND _ REQUIREMENT    a group: anything but a required choice stops the listing
//                                of required sub-elements until the next "close"
//   "close"                      required sub-elements are listed again
//   "element" NAME _ REQUIREMENT a sub-element of the current element
//   "psv" _ KIND _ NAME _ WIDTH _ JUSTIFICATION _ DECIMAL   a default PSV column
//   "text" NAME                  leaf element NAME holds text, not a number
// Empty lines and lines with other keywords are ignored. Repeated names keep their last
// position. Throws AdesError for a blank line, an "element" line before any "top" line, a
// missing word or a width or decimal column that is not a whole number.
AdesTables parseAdesTableLines(std::string_view text);

// Reads the master definition and the table stylesheet below `paths` and builds fresh tables.
// Throws XmlError when a data file is missing, unreadable or invalid, and AdesError as
// parseAdesTableLines.
std::shared_ptr<const AdesTables> readAdesTables(const AdesDataPaths& paths);
// The same for the data directory that adesDataPaths() finds.
std::shared_ptr<const AdesTables> readAdesTables();

// The process-wide tables, read on first use from the data directory that adesDataPaths()
// finds and shared read-only afterwards. Throws as readAdesTables while they cannot be read.
const AdesTables& getAdesTables();

}  // namespace ades
