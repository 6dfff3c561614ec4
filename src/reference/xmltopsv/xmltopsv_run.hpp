#pragma once
// One conversion run from ADES XML to aligned ADES PSV: the version line, the observation
// context of each block as "#" and "!" lines, and the data elements of each group as a table
// whose columns line up across the group's lines. A group is the data of one obsBlock, or a
// run of data elements of one name directly under the root. The run takes the document as a
// stream of parser events and holds one group at a time, so that every column's final width
// is known before the group's lines are printed.

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/xmltopsv/xmltopsv_columns.hpp"
#include "reference/xmltopsv/xmltopsv_group.hpp"
#include "reference/xmltopsv/xmltopsv_output.hpp"
#include "reference/xmltopsv/xmltopsv_reader.hpp"

namespace ades {

using ElementNameSet = std::set<std::string, std::less<>>;

class XmlToPsvRun : public XmlEventHandler {
public:
    // A fresh run writing to `out`. Throws AdesError when the master tables lack the entries
    // of ades, obsBlock or obsData.
    XmlToPsvRun(PsvLineWriter& out, const AdesTables& tables);

    // The document's events. They throw AdesError for a structure PSV cannot hold or a value
    // a column cannot lay out.
    void startElement(std::string_view tag, bool interned, const XmlAttributes& attributes) override;
    void endElement() override;

    // The names that the master tables allow as children of `element`.
    ElementNameSet setFromElementDictList(std::string_view element) const;

private:
    // What an open element is to the run.
    enum class Region {
        ades,
        obsBlock,
        obsContext,
        contextItem,     // a "#" line
        contextSubItem,  // a "!" line
        obsData,
        dataElement,     // one line of a group's table
        dataValue,       // one value of that line
        passedOver,      // nothing the PSV text shows
    };
    // A value of the data element being read; `column` is absent for a name without a column,
    // and only then is `name` set.
    struct Value {
        std::string name;
        std::string text;
        std::optional<std::size_t> column;
    };

    Region regionOfChild(std::string_view tag, bool interned, const XmlAttributes& attributes);
    void processAdesElement(std::string_view tag, const XmlAttributes& attributes);
    Region processAdesChild(std::string_view tag);
    Region processObsBlockChild(std::string_view tag);
    Region processObsDataChild(std::string_view tag);
    void processDataElement(bool first, std::string_view tag);
    void beginValue(std::string_view tag, bool interned);
    void keepValue();
    void endDataElement();
    void printDataDicts();

    void beginCapture(std::string& buffer);
    void endCapture();
    void writeContextLine(std::string_view marker);
    void writeTrimmedLine(std::string_view line);
    std::optional<std::size_t> columnOf(std::string_view name, bool interned, std::size_t position);

    PsvLineWriter& out_;
    const AdesTables& tables_;
    const ElementNameSet allowedInAdes_;
    const ElementNameSet allowedInObsBlock_;
    const ElementNameSet allowedInObsData_;

    std::vector<Region> regions_;  // one per open element, the root first
    std::string previousAdesChild_;
    std::string firstObsDataChild_;

    // The leading text of the element being read (a context item or a value), taken into the
    // character sink until its first child element starts.
    std::string capturedText_;
    std::string capturedName_;

    // The current group: its column table and its collected elements (dataDicts).
    std::optional<PsvColumnTable> headerInfo_;
    DataGroup dataDicts_;

    // The data element being read: its kept values, and per column the element (by number)
    // and the value slot that last used it, to replace an earlier value of the same name.
    std::vector<Value> values_;
    std::size_t valueCount_ = 0;
    std::size_t childCount_ = 0;
    std::size_t elementNumber_ = 0;
    std::vector<std::size_t> elementOfColumn_;
    std::vector<std::size_t> slotOfColumn_;
    // Per child position, the interned tag last seen there and its column: data elements of
    // a group mostly list their children in the same order.
    std::vector<std::pair<const char*, std::optional<std::size_t>>> columnAtPosition_;

    // The line being printed, and its value of each column (none for a blank cell).
    std::string line_;
    std::vector<const std::string_view*> cellOfColumn_;
};

}  // namespace ades
