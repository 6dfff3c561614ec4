#pragma once
// The walk of the XML to OBS80 conversion over a streamed document. Header lines are written
// as soon as their obsContext is met; observations are collected in groups of one element name
// and written when their group is flushed: when the next obsBlock starts, when the name of the
// elements directly under the root changes, and at the end. Everything goes to an output log
// that the caller writes out once the whole document has been read.

#include <exception>
#include <ostream>
#include <set>
#include <string>

#include "reference/adesutility_tables.hpp"
#include "reference/xmltompc80col_lines.hpp"
#include "reference/xmltompc80col_output.hpp"
#include "reference/xmltompc80col_reader.hpp"

namespace ades {

using ElementNameSet = std::set<std::string, std::less<>>;

// The names of the elements that the master table allows inside `element`.
ElementNameSet setFromElementDictList(std::string_view element, const ElementDict& allowedElementDict);

struct XmlToMpc80ColSettings {
    bool noHeader = false;  // write no header lines from obsContext
    DefaultPrecisions defaults;

    // The coarser defaults of the command line's low-precision switch.
    static XmlToMpc80ColSettings lowPrecision(bool noHeader = false) {
        return {noHeader, {"10", "0.01", "0.1"}};
    }
};

class XmlToMpc80ColWalk {
public:
    XmlToMpc80ColWalk(const AdesTables& tables, const XmlToMpc80ColSettings& settings, DeferredOutput& log);

    // Each of these starts on the start of its element and ends on the element's last node.
    // They throw AdesError for elements where the master table does not allow them.
    void processAdesElement(XmlPullReader& reader);
    void processObsBlock(XmlPullReader& reader);
    void processObsContext(XmlPullReader& reader);
    void processObsData(XmlPullReader& reader);
    // Collects one observation element into the pending group.
    void processDataElement(XmlPullReader& reader);

    // Writes the pending group to the log and starts an empty one; throws the failure of the
    // first of its elements that could not be written, after the lines before it.
    void printDataDicts();

private:
    const XmlToMpc80ColSettings& settings_;
    DeferredOutput& log_;
    ElementNameSet allowedAdesSet_;
    ElementNameSet allowedObsBlockSet_;
    ElementNameSet allowedObsDataSet_;
    DeferredOutput group_;
    std::exception_ptr groupFailure_;
};

}  // namespace ades
