/*
 * Converts a pulled ADES XML document into MPC 80-column output. processAdesElement walks the
 * root's children and sends each obsBlock through processObsBlock, which writes header lines from
 * obsContext straight to the log and hands each obsData child to processDataElement. Observation
 * lines go into the pending group_ buffer rather than the log. printDataDicts moves that buffer
 * into the log and rethrows the first failure recorded for it. Tags are checked against sets built
 * once from the master table's allowed-element dictionary.
 */
#include "reference/xmltompc80col_walk.hpp"

#include <utility>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/xmlutility.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Calls `child()` on every child element of the current element, in document order; `child`
// must leave the reader on the child's last node.
template <typename ChildFunction>
void forEachChildElement(XmlPullReader& reader, ChildFunction child) {
    // An empty element such as <x/> has no end-element node, so reading on would run past it into
    // the parent's following siblings.
    if (reader.isEmptyElement()) {
        return;
    }
    const int parentDepth = reader.depth();
    while (reader.read()) {
        // Returning here leaves the reader on the parent's end tag, which is its last node, as the
        // callers' own contract requires.
        if (reader.isEndElement() && reader.depth() == parentDepth) {
            return;
        }
        if (reader.isElement()) {
            // The callback must consume the whole child; otherwise the child's nested elements
            // would be visited here as if they were children.
            child();
        }
    }
}

struct ChildText {
    std::string name;
    std::string text;  // trimmed
};

// Children are kept in document order with duplicates, so two <line> children under a comment give
// two entries.
std::vector<ChildText> childTexts(XmlPullReader& reader) {
    std::vector<ChildText> texts;
    forEachChildElement(reader, [&] {
        std::string name = reader.tag();
        texts.push_back({std::move(name), regularizeWhiteSpace(reader.readText())});
    });
    return texts;
}

// Matching texts are joined in document order with ", ", whatever the order of `names`. For
// example, name "A" and institution "B" give "A, B". The result is empty when nothing matches.
std::string joined(const std::vector<ChildText>& texts, std::initializer_list<std::string_view> names) {
    std::string line;
    bool first = true;
    for (const ChildText& child : texts) {
        for (const std::string_view name : names) {
            if (child.name == name) {
                line += first ? "" : ", ";
                line += child.text;
                first = false;
            }
        }
    }
    return line;
}

}  // namespace

ElementNameSet setFromElementDictList(std::string_view element, const ElementDict& allowedElementDict) {
    const auto names = allowedElementDict.find(element);
    if (names == allowedElementDict.end()) {
        // With no dictionary entry the set is empty, so every child tag is then rejected.
        return {};
    }
    return ElementNameSet(names->second.begin(), names->second.end());
}

XmlToMpc80ColWalk::XmlToMpc80ColWalk(const AdesTables& tables, const XmlToMpc80ColSettings& settings,
                                     DeferredOutput& log)
    : settings_(settings),
      log_(log),
      allowedAdesSet_(setFromElementDictList("ades", tables.allowedElementDict)),
      allowedObsBlockSet_(setFromElementDictList("obsBlock", tables.allowedElementDict)),
      allowedObsDataSet_(setFromElementDictList("obsData", tables.allowedElementDict)) {}

void XmlToMpc80ColWalk::processAdesElement(XmlPullReader& reader) {
    // Nothing pending from an earlier walk is written or rethrown into this one.
    group_.clear();
    groupFailure_ = nullptr;
    std::string previousName;
    forEachChildElement(reader, [&] {
        std::string name = reader.tag();
        if (!allowedAdesSet_.contains(name)) {
            throw AdesError("tag " + name + " not allowed in ades");
        }
        // Every obsBlock flushes first, so the lines of earlier groups precede its header lines.
        if (name == "obsBlock") {
            printDataDicts();
            processObsBlock(reader);
        } else {
            // Consecutive data elements of one name under the root share a group. For optical,
            // optical, radar, the flush before radar writes both optical lines.
            if (name != previousName) {
                printDataDicts();
            }
            processDataElement(reader);
        }
        // The last group stays pending after the loop; printDataDicts must be called after this
        // returns to write it.
        previousName = std::move(name);
    });
}

void XmlToMpc80ColWalk::processObsBlock(XmlPullReader& reader) {
    forEachChildElement(reader, [&] {
        const std::string name = reader.tag();
        if (!allowedObsBlockSet_.contains(name)) {
            throw AdesError("Cannot have tag " + name + " in obsBlock");
        }
        // With noHeader set, obsContext falls through to finishElement and is skipped like other
        // tags that are not handled.
        if (name == "obsContext" && !settings_.noHeader) {
            processObsContext(reader);
        } else if (name == "obsData") {
            processObsData(reader);
        } else {
            reader.finishElement();
        }
    });
}

void XmlToMpc80ColWalk::processObsContext(XmlPullReader& reader) {
    // Header lines bypass group_, so they land in the log before this block's observation lines.
    std::ostream& out = log_.sink();
    forEachChildElement(reader, [&] {
        const std::string name = reader.tag();
        // Reading the children consumes the whole element, as forEachChildElement needs.
        // Unrecognised context elements are read and dropped.
        const std::vector<ChildText> children = childTexts(reader);
        const auto linePerChild = [&](std::string_view keyword, std::string_view child) {
            for (const ChildText& text : children) {
                if (text.name == child) {
                    out << keyword << ' ' << text.text << '\n';
                }
            }
        };
        if (name == "comment") {
            linePerChild("COM", "line");
        } else if (name == "observatory") {
            linePerChild("COD", "mpcCode");
        } else if (name == "telescope") {
            linePerChild("TEL", "name");
        } else if (name == "submitter") {
            // A line is written even when no child matches, giving "CON " with nothing after it.
            out << "CON " << joined(children, {"name", "institution"}) << '\n';
        } else if (name == "observers") {
            out << "OBS " << joined(children, {"name"}) << '\n';
        } else if (name == "measurers") {
            out << "MEA " << joined(children, {"name"}) << '\n';
        }
    });
}

void XmlToMpc80ColWalk::processObsData(XmlPullReader& reader) {
    std::string firstName;
    forEachChildElement(reader, [&] {
        const std::string name = reader.tag();
        // An empty firstName marks the first child. Only that child is checked against the table;
        // every later one must repeat its name.
        if (firstName.empty()) {
            if (!allowedObsDataSet_.contains(name)) {
                throw AdesError("Cannot have tag " + name + " in obsData");
            }
            firstName = name;
            // A new group; what an earlier obsData of the block left pending is written first.
            printDataDicts();
        } else if (name != firstName) {
            throw AdesError("Cannot mix tag " + name + " with tag " + firstName + "in obsData");
        }
        processDataElement(reader);
    });
}

void XmlToMpc80ColWalk::processDataElement(XmlPullReader& reader) {
    // The children are read before any check, so the reader always moves past the element even
    // when it is not written.
    DataElement element{reader.tag(), {}};
    forEachChildElement(reader, [&] {
        std::string name = reader.tag();
        const std::string text = regularizeWhiteSpace(reader.readText());
        // Children with empty text are left out of the element.
        if (!text.empty()) {
            element.set(std::move(name), text);
        }
    });
    // After the group's first failure, later elements are read but not written. The failure
    // surfaces at the next flush.
    if (groupFailure_) {
        return;  // the group stops at its first element that cannot be written
    }
    if (element.name != "optical" && element.name != "occultation" && element.name != "radar") {
        // An element type MPC 80-column cannot hold is only reported; it does not fail the group.
        group_.report() << "Error: can't process " << element.name << " elements in mpc80\n";
        return;
    }
    try {
        if (element.name == "radar") {
            printRadarLine(element, group_.sink(), group_.report());
        } else {
            printOpticalLine(element, settings_.defaults, group_.sink(), group_.report());
        }
    } catch (const std::exception&) {
        // The exception is stored rather than thrown, so the lines before it still reach the log
        // when the group is flushed.
        groupFailure_ = std::current_exception();
    }
}

void XmlToMpc80ColWalk::printDataDicts() {
    group_.moveTo(log_);
    if (groupFailure_) {
        // Exchanging clears the stored failure, so the next group starts without one.
        std::rethrow_exception(std::exchange(groupFailure_, nullptr));
    }
}

}  // namespace ades
