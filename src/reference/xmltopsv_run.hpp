#pragma once
// One conversion run from ADES XML to aligned ADES PSV: the version line, the observation
// context of each block as "#" and "!" lines, and the data elements of each group as a table
// whose columns line up across the group's lines. A group is the data of one obsBlock, or a
// run of data elements of one name directly under the root; one group at a time is held in
// memory, so that every column's final width is known before its lines are printed.

#include <set>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libxml/tree.h>

#include "reference/ConversionProgress.hpp"
#include "reference/adesutility_tables.hpp"
#include "reference/xmltopsv_columns.hpp"
#include "reference/xmltopsv_group.hpp"
#include "reference/xmltopsv_output.hpp"
#include "reference/xmltopsv_reader.hpp"

namespace ades {

using ElementNameSet = std::set<std::string, std::less<>>;

class XmlToPsvRun {
public:
    // A fresh run writing to `out`. Throws AdesError when the master tables lack the entries
    // of ades, obsBlock or obsData.
    XmlToPsvRun(PsvLineWriter& out, const AdesTables& tables, ConversionProgress progress = {});

    // Converts the whole document; `reader` stands on its root element. Throws AdesError for
    // a structure PSV cannot hold, XmlError for a file that is not well-formed.
    void processAdesElement(XmlStreamReader& reader);
    // One obsBlock; `reader` stands on it.
    void processObsBlock(XmlStreamReader& reader);
    // Writes the "#" and "!" lines of an obsContext.
    void processObsContext(const xmlNode* obsContext);
    // Collects one data element into the pending group; `first` starts a new group, printing
    // the pending one.
    void processDataElement(bool first, const xmlNode* element);
    // Prints the pending group, if any: its column header line and one line per element.
    void printDataDicts();

    // The names that the master tables allow as children of `element`.
    ElementNameSet setFromElementDictList(std::string_view element) const;

private:
    void processObsData(XmlStreamReader& reader);
    void writeTrimmedLine(std::string_view line);
    void reportProgress(const XmlStreamReader& reader);

    PsvLineWriter& out_;
    const AdesTables& tables_;
    ConversionProgress progress_;
    const ElementNameSet allowedInAdes_;
    const ElementNameSet allowedInObsBlock_;
    const ElementNameSet allowedInObsData_;

    std::optional<PsvColumnTable> headerInfo_;
    DataGroup dataDicts_;
    std::size_t elementsRead_ = 0;

    // Scratch storage reused from element to element.
    std::vector<std::pair<std::string, std::string>> values_;
    std::size_t valueCount_ = 0;
    std::string text_;
    std::string line_;
    std::vector<std::optional<std::string_view>> cells_;
};

}  // namespace ades
