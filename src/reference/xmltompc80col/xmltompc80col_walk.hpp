#pragma once
// The walk of the XML to OBS80 conversion over the element events of a document. Header lines
// are written as soon as their obsContext ends; observations are collected in groups of one
// element name and written when their group is flushed: when the next obsBlock starts, when the
// name of the elements directly under the root changes, and at the end. Everything goes to an
// output log that the caller writes out once the whole document has been read.
//
// A failure (an element where the master table does not allow it, an observation that cannot
// be written) ends the walk: later events are ignored, and failure() gives it.

#include <exception>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/xmltompc80col/xmltompc80col_lines.hpp"
#include "reference/xmltompc80col/xmltompc80col_output.hpp"
#include "reference/xmltopsv/xmltopsv_reader.hpp"

namespace ades {

using ElementNameSet = std::set<std::string, std::less<>>;

// The names of the elements that the master table allows inside `element`.
ElementNameSet setFromElementDictList(std::string_view element, const ElementDict& allowedElementDict);

struct XmlToMpc80ColSettings {
    bool noHeader = false;  // write no header lines from obsContext
    DefaultPrecisions defaults;

    // The coarser defaults of the command line's low-precision switch.
    static XmlToMpc80ColSettings lowPrecision(bool noHeader = false) { return {noHeader, {10, 0.01, 0.1}}; }
};

class XmlToMpc80ColWalk : public XmlEventHandler {
public:
    XmlToMpc80ColWalk(const AdesTables& tables, const XmlToMpc80ColSettings& settings, DeferredOutput& log);

    void startElement(std::string_view tag, bool interned, const XmlAttributes& attributes) override;
    void endElement() override;
    void characters(std::string_view text) override;

    // Flushes the last group at the end of the document.
    void finish();
    const std::exception_ptr& failure() const noexcept { return failure_; }

private:
    // What an open element is to the walk.
    enum class Role { Root, ObsBlock, ObsContext, ContextElement, ContextChild, ObsData, DataElement, DataChild, Other };

    struct ChildText {
        std::string name;
        std::string text;  // trimmed
    };

    Role roleOfChild(std::string_view tag);
    void startDataElement(std::string_view tag);
    void writeHeaderLines();
    // Writes one collected observation into the pending group.
    void processDataElement();
    // Writes the pending group to the log and starts an empty one; throws the failure of the
    // first of its elements that could not be written, after the lines before it.
    void printDataDicts();

    const XmlToMpc80ColSettings& settings_;
    DeferredOutput& log_;
    ElementNameSet allowedAdesSet_;
    ElementNameSet allowedObsBlockSet_;
    ElementNameSet allowedObsDataSet_;

    std::vector<Role> open_;
    std::string previousName_;  // of the last child of the root
    std::string firstDataName_;  // of the first child of the current obsData
    DataElement element_;        // the observation being read
    std::string contextElement_;
    std::vector<ChildText> contextChildren_;
    std::string childName_;              // of a context element's child
    std::optional<Field> childField_;    // of an observation's child
    std::string childText_;
    bool capturing_ = false;  // inside a child, before its first own child element

    DeferredOutput group_;
    std::exception_ptr groupFailure_;
    std::exception_ptr failure_;
};

}  // namespace ades
