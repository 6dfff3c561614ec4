/*
 * XmlToMpc80ColWalk receives parser events. open_ is a stack holding one Role per open element;
 * roleOfChild chooses each role from the parent's role. Context children gather in
 * contextChildren_ and become header lines when their context element ends. Data children are
 * trimmed and swapped into element_, which is printed into group_ when its element ends.
 * printDataDicts moves group_ into log_ at group boundaries and at finish(). The first exception
 * is kept in failure_, and every later event is ignored.
 */
#include "reference/xmltompc80col/xmltompc80col_walk.hpp"

#include <utility>

#include "reference/AdesError.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

// Trims `text` of white space at both ends; false when nothing is left.
bool trimInPlace(std::string& text) {
    // trim returns a view into text, so its start offset can be computed from the pointers.
    const std::string_view trimmed = vantiro::text::trim(text);
    const auto start = static_cast<std::size_t>(trimmed.data() - text.data());
    // The tail is erased first so that `start` stays valid. For example, "  ab \n" gives start 2
    // and size 2: erasing from 4 leaves "  ab", and erasing 2 leaves "ab".
    text.erase(start + trimmed.size());
    text.erase(0, start);
    return !text.empty();
}

}  // namespace

ElementNameSet setFromElementDictList(std::string_view element, const ElementDict& allowedElementDict) {
    const auto names = allowedElementDict.find(element);
    if (names == allowedElementDict.end()) {
        // An element missing from the table gives an empty set, so every child tag is rejected for
        // it.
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

void XmlToMpc80ColWalk::startElement(std::string_view tag, bool /*interned*/, const XmlAttributes& /*attributes*/) {
    if (failure_) {
        return;
    }
    // The text kept is only what comes before the first nested element; endElement also stops
    // capturing, so later text is dropped.
    capturing_ = false;  // a child element ends the text of the element it stands in
    try {
        // The role is pushed only if roleOfChild succeeds. When it throws, failure_ is set and
        // endElement returns before reading open_.
        open_.push_back(roleOfChild(tag));
    } catch (const std::exception&) {
        failure_ = std::current_exception();
    }
}

void XmlToMpc80ColWalk::endElement() {
    if (failure_) {
        return;
    }
    const Role role = open_.back();
    open_.pop_back();
    capturing_ = false;
    try {
        switch (role) {
            case Role::ContextChild:
                // A context child's text is kept even when trimming leaves it empty.
                contextChildren_.push_back({std::move(childName_), std::string(vantiro::text::trim(childText_))});
                break;
            case Role::ContextElement:
                writeHeaderLines();
                break;
            case Role::DataChild:
                // A child the lines do not use, or one with only white space, stores nothing; a
                // later child of the same name replaces an earlier one.
                if (childField_ && trimInPlace(childText_)) {
                    element_.swapIn(*childField_, childText_);
                }
                break;
            case Role::DataElement:
                processDataElement();
                break;
            default:
                break;
        }
    } catch (const std::exception&) {
        failure_ = std::current_exception();
    }
}

void XmlToMpc80ColWalk::characters(std::string_view text) {
    if (capturing_) {
        childText_ += text;
    }
}

// Call this after the last event; it writes the group still pending and keeps any failure that
// group held.
void XmlToMpc80ColWalk::finish() {
    if (failure_) {
        return;
    }
    try {
        printDataDicts();
    } catch (const std::exception&) {
        failure_ = std::current_exception();
    }
}

XmlToMpc80ColWalk::Role XmlToMpc80ColWalk::roleOfChild(std::string_view tag) {
    if (open_.empty()) {
        if (tag != "ades") {
            throw AdesError("Root element must be ades for PSV conversion");
        }
        // group_ is cleared so that no output from an earlier document remains.
        group_.clear();
        return Role::Root;
    }
    switch (open_.back()) {
        case Role::Root:
            if (!allowedAdesSet_.contains(tag)) {
                throw AdesError("tag " + std::string(tag) + " not allowed in ades");
            }
            // A new obsBlock ends the pending group. Setting previousName_ makes a following data
            // element directly under ades start a group of its own.
            if (tag == "obsBlock") {
                printDataDicts();
                previousName_ = tag;
                return Role::ObsBlock;
            }
            // Data elements directly under ades that have the same name as the previous one share
            // a group. For example, optical, optical, radar: the first two are flushed when radar
            // starts.
            if (tag != previousName_) {
                printDataDicts();
                previousName_ = tag;
            }
            startDataElement(tag);
            return Role::DataElement;
        case Role::ObsBlock:
            if (!allowedObsBlockSet_.contains(tag)) {
                throw AdesError("Cannot have tag " + std::string(tag) + " in obsBlock");
            }
            // With noHeader set, obsContext gets Role::Other, so nothing below it is captured and
            // no header lines are written.
            if (tag == "obsContext" && !settings_.noHeader) {
                return Role::ObsContext;
            }
            if (tag == "obsData") {
                // Cleared for each obsData, so each obsData fixes its own element name with its
                // first child.
                firstDataName_.clear();
                return Role::ObsData;
            }
            return Role::Other;
        case Role::ObsContext:
            contextElement_ = tag;
            contextChildren_.clear();
            return Role::ContextElement;
        case Role::ObsData:
            if (firstDataName_.empty()) {
                if (!allowedObsDataSet_.contains(tag)) {
                    throw AdesError("Cannot have tag " + std::string(tag) + " in obsData");
                }
                firstDataName_ = tag;
                // A new group; what an earlier obsData of the block left pending is written first.
                printDataDicts();
            } else if (tag != firstDataName_) {
                throw AdesError("Cannot mix tag " + std::string(tag) + " with tag " + firstDataName_ + "in obsData");
            }
            startDataElement(tag);
            return Role::DataElement;
        case Role::ContextElement:
            childName_ = tag;
            childText_.clear();
            capturing_ = true;
            return Role::ContextChild;
        case Role::DataElement:
            // Only the children that the lines are made from are read.
            childField_ = fieldNamed(tag);
            childText_.clear();
            capturing_ = childField_.has_value();
            return Role::DataChild;
        // Children of Other, ContextChild and DataChild elements become Other, so deeper elements
        // are ignored.
        default:
            return Role::Other;
    }
}

void XmlToMpc80ColWalk::startDataElement(std::string_view tag) { element_.clear(tag); }

void XmlToMpc80ColWalk::writeHeaderLines() {
    // One line per matching child, in document order; none when the child is absent.
    const auto linePerChild = [&](std::string_view keyword, std::string_view child) {
        for (const ChildText& text : contextChildren_) {
            if (text.name == child) {
                log_.write(DeferredOutput::Channel::Sink, std::string(keyword) + " " + text.text + "\n");
            }
        }
    };
    // Always writes one line, even with no match. For example, a submitter with name A and
    // institution B gives "CON A, B" (children in document order).
    const auto joinedLine = [&](std::string_view keyword, std::initializer_list<std::string_view> children) {
        std::string line(keyword);
        line += ' ';
        bool first = true;
        for (const ChildText& text : contextChildren_) {
            for (const std::string_view child : children) {
                if (text.name == child) {
                    line += first ? "" : ", ";
                    line += text.text;
                    first = false;
                }
            }
        }
        log_.write(DeferredOutput::Channel::Sink, line + "\n");
    };
    if (contextElement_ == "comment") {
        linePerChild("COM", "line");
    } else if (contextElement_ == "observatory") {
        linePerChild("COD", "mpcCode");
    } else if (contextElement_ == "telescope") {
        linePerChild("TEL", "name");
    } else if (contextElement_ == "submitter") {
        joinedLine("CON", {"name", "institution"});
    } else if (contextElement_ == "observers") {
        joinedLine("OBS", {"name"});
    } else if (contextElement_ == "measurers") {
        joinedLine("MEA", {"name"});
    }
}

void XmlToMpc80ColWalk::processDataElement() {
    // After the first element that fails, the rest of the group is skipped until printDataDicts
    // rethrows the failure.
    if (groupFailure_) {
        return;  // the group stops at its first element that cannot be written
    }
    // Unsupported elements get a report message, and the walk goes on.
    if (element_.name != "optical" && element_.name != "occultation" && element_.name != "radar") {
        group_.write(DeferredOutput::Channel::Report, "Error: can't process " + element_.name + " elements in mpc80\n");
        return;
    }
    try {
        if (element_.name == "radar") {
            printRadarLine(element_, group_.sink(), group_.warnings());
        } else {
            printOpticalLine(element_, settings_.defaults, group_.sink(), group_.warnings());
        }
    } catch (const std::exception&) {
        // The failure is held, not thrown, so the lines already in the group reach log_ before it
        // surfaces.
        groupFailure_ = std::current_exception();
    }
}

void XmlToMpc80ColWalk::printDataDicts() {
    // The group's output is moved first, so lines written before a failing element come ahead of
    // the exception. std::exchange resets groupFailure_ for the next group.
    group_.moveTo(log_);
    if (groupFailure_) {
        std::rethrow_exception(std::exchange(groupFailure_, nullptr));
    }
}

}  // namespace ades
