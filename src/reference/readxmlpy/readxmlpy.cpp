/*
 * Prints an XML file as an indented tree. readxmlpy reads the file with readXML and hands the root
 * to printElement, which writes one line per element and then recurses into the children at depth
 * + 1. An `optical` element is the one exception: printOpticalChildren lists its children flat,
 * one level deeper, and goes no further.
 */
#include "reference/readxmlpy/readxmlpy.hpp"

#include <string>

#include "reference/xmlutility/xmlutility_read.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

std::string indentation(std::size_t depth) {
    // Depth 0 gives one blank and depth 2 gives five.
    return std::string(2 * depth, ' ') + ' ';
}

std::string attributeList(const Attributes& attributes) {
    std::string list = "{";
    for (const auto& [name, value] : attributes) {
        // Once "{" has an entry after it, each further entry is preceded by ", ".
        if (list.size() > 1) {
            list += ", ";
        }
        list += "'" + name + "': '" + value + "'";
    }
    return list + "}";
}

void printOpticalChildren(const Element& optical, std::size_t depth, std::ostream& out) {
    const std::string indent = indentation(depth + 1);
    out << indent << "OPTICAL ELEMENT LIST FOUND\n";
    for (const Element& child : optical.children()) {
        out << indent << child.tag() << " =";
        if (const std::optional<std::string> text = child.text()) {
            out << ' ' << *text;
        }
        out << '\n';
    }
}

void printElement(const Element& element, std::size_t depth, std::ostream& out) {
    const std::string tag = element.tag();
    out << indentation(depth) << tag;
    const std::optional<std::string> text = element.text();
    // Text that is only white space is left out. An element with both text and attributes prints
    // "tag: text: {...}".
    if (text && !vantiro::text::trim(*text).empty()) {
        out << ": " << *text;
    }
    const Attributes attributes = element.attributes();
    if (!attributes.empty()) {
        out << ": " << attributeList(attributes);
    }
    out << '\n';
    // The children of `optical` are listed by printOpticalChildren at depth + 1, and their own
    // children and attributes are not printed.
    if (tag == "optical") {
        printOpticalChildren(element, depth, out);
        return;
    }
    for (const Element& child : element.children()) {
        printElement(child, depth + 1, out);
    }
}

}  // namespace

void readxmlpy(const std::filesystem::path& xmlFile, std::ostream& out) {
    printElement(readXML(xmlFile).root(), 0, out);
}

}  // namespace ades
