/*
 * Builds a new ADES element from a set of child elements, checked and ordered by the master
 * tables. makeADESElement looks up the allowed and required child lists for the tag and keeps one
 * child per tag. It rejects extra and missing children, then appends the children in the allowed
 * list's order. The two-argument form uses the process-wide tables.
 */
#include "reference/adesutility/adesutility.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "reference/AdesError.hpp"

namespace ades {
namespace {

const ElementNames& entryFor(const ElementDict& dict, std::string_view tag) {
    // Looking up by string_view works because ElementDict uses std::less<>. An unknown tag throws
    // std::out_of_range, not AdesError.
    const auto found = dict.find(tag);
    if (found == dict.end()) {
        throw std::out_of_range("the ADES master tables have no entry for '" + std::string(tag) +
                                "'");
    }
    return found->second;
}

// {'a', 'b'}: names in single quotes, separated by a comma and a blank, in braces.
std::string printedSet(const std::set<std::string>& names) {
    std::string text = "{";
    for (const std::string& name : names) {
        // A size above 1 means a name is already present. For example, {"a","b"} gives "{'a',
        // 'b'}" and an empty set gives "{}".
        if (text.size() > 1) {
            text += ", ";
        }
        text += "'" + name + "'";
    }
    return text + "}";
}

}  // namespace

Element makeADESElement(std::string_view tag, const std::vector<Element>& elements,
                        const AdesTables& tables) {
    const ElementNames& allowed = entryFor(tables.allowedElementDict, tag);
    const auto requiredEntry = tables.requiredElementDict.find(tag);

    std::map<std::string, Element> byTag;
    for (const Element& element : elements) {
        // insert_or_assign lets a later child with the same tag replace an earlier one. The map
        // keeps tags sorted, so the checks and messages list names alphabetically.
        byTag.insert_or_assign(element.tag(), element);
    }

    std::set<std::string> extra;
    for (const auto& [name, element] : byTag) {
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            extra.insert(name);
        }
    }
    if (!extra.empty()) {
        throw AdesError("tag " + std::string(tag) + " has extra elements" + printedSet(extra));
    }
    std::set<std::string> missing;
    // A tag with no required entry has no required children.
    if (requiredEntry != tables.requiredElementDict.end()) {
        for (const std::string& name : requiredEntry->second) {
            if (byTag.count(name) == 0) {
                missing.insert(name);
            }
        }
    }
    if (!missing.empty()) {
        throw AdesError("tag " + std::string(tag) + " is missing required elements " +
                        printedSet(missing));
    }

    const Element result = newElement(tag);
    // Every child is checked before any is appended, so a child that checkAppendable rejects stops
    // the build before the result holds anything.
    for (const auto& [name, element] : byTag) {
        result.checkAppendable(element);
    }
    // The allowed list fixes the output order, and allowed names with no child are skipped.
    for (const std::string& name : allowed) {
        if (const auto found = byTag.find(name); found != byTag.end()) {
            result.append(found->second);
        }
    }
    return result;
}

Element makeADESElement(std::string_view tag, const std::vector<Element>& elements) {
    return makeADESElement(tag, elements, getAdesTables());
}

}  // namespace ades
