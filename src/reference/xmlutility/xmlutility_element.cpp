/*
 * Implements Element over raw libxml2 nodes. Reads work their answer out from the node and its
 * neighbours on each call. Names come out in "{URI}local" form. append passes a detached child's
 * tree to the parent's anchor before linking it in, so the child's handles keep the larger tree
 * alive.
 */
#include "reference/xmlutility/xmlutility_element.hpp"

#include <new>
#include <stdexcept>

#include <libxml/entities.h>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {
namespace {

using xml::fromXmlChar;
using xml::toXmlChar;

// The prefix is dropped: "<x:obs xmlns:x='urn:x'>" and "<obs xmlns='urn:x'>" both give
// "{urn:x}obs".
std::string qualifiedName(const xmlChar* name, const xmlNs* ns) {
    std::string result;
    if (ns != nullptr && ns->href != nullptr) {
        result += '{';
        result += fromXmlChar(ns->href);
        result += '}';
    }
    result += fromXmlChar(name);
    return result;
}

}  // namespace

namespace xml {

void appendCharacterData(std::string& out, bool& found, const xmlNode* node) {
    switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        found = true;
        if (node->content != nullptr) {
            out += fromXmlChar(node->content);
        }
        break;
    case XML_ENTITY_REF_NODE: {
        const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
        // Only internal general entities are expanded; any other entity reference adds nothing and
        // does not count as found.
        if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
            const xml::XmlCharPtr content(xmlNodeGetContent(node));
            found = true;
            if (content) {
                out += fromXmlChar(content.get());
            }
        }
        break;
    }
    default:
        break;
    }
}

std::optional<std::string> characterDataFrom(const xmlNode* first) {
    std::string data;
    bool found = false;
    // Comments and processing instructions are neither elements nor character data, so the walk
    // passes over them. In <a>x<!--c-->y<b/>z</a>, the text of a is "xy" and the tail of b is "z".
    for (const xmlNode* node = first; node != nullptr && node->type != XML_ELEMENT_NODE;
         node = node->next) {
        appendCharacterData(data, found, node);
    }
    // found keeps absent apart from empty: <a/> has no text, while a text node with empty content
    // gives "".
    if (!found) {
        return std::nullopt;
    }
    return data;
}

}  // namespace xml

std::string Element::tag() const {
    return qualifiedName(node_->name, node_->ns);
}

std::optional<std::string> Element::text() const {
    return xml::characterDataFrom(node_->children);
}

std::optional<std::string> Element::tail() const {
    // An element with no parent, or whose parent is the document node, takes its tail from what
    // its anchor holds for it.
    if (node_->parent == nullptr || xml::isDocumentNode(node_->parent)) {
        return anchor_->pendingTail();
    }
    return xml::characterDataFrom(node_->next);
}

Attributes Element::attributes() const {
    Attributes result;
    for (xmlAttr* attribute = node_->properties; attribute != nullptr;
         attribute = attribute->next) {
        const xml::XmlCharPtr value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
        result.emplace_back(qualifiedName(attribute->name, attribute->ns),
                            value ? fromXmlChar(value.get()) : "");
    }
    return result;
}

std::optional<std::string> Element::get(std::string_view name) const {
    // The first attribute whose "{URI}local" name matches wins.
    for (auto& [key, value] : attributes()) {
        if (key == name) {
            return std::move(value);
        }
    }
    return std::nullopt;
}

void Element::set(std::string_view name, std::string_view value) const {
    xml::checkAttributeName(name);
    xml::checkText(value);
    const std::string nameCopy(name);
    const std::string valueCopy(value);
    if (xmlSetProp(node_, toXmlChar(nameCopy.c_str()), toXmlChar(valueCopy.c_str())) == nullptr) {
        throw XmlError("cannot set attribute '" + nameCopy + "'");
    }
}

std::vector<Element> Element::children() const {
    std::vector<Element> result;
    for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE) {
            result.push_back(Element(anchor_, child));
        }
    }
    return result;
}

void Element::checkAppendable(const Element& child) const {
    const xmlNode* const childNode = child.node_;
    // A document node as parent marks the root of a parsed document, which may move into another
    // tree just like a detached element.
    if (childNode->parent != nullptr && !xml::isDocumentNode(childNode->parent)) {
        throw AdesError("element " + child.tag() + " already has a parent");
    }
    // The walk starts at this element itself, so appending an element to itself is refused as
    // well.
    for (const xmlNode* ancestor = node_; ancestor != nullptr; ancestor = ancestor->parent) {
        if (ancestor == childNode) {
            throw AdesError("element " + child.tag() +
                            " cannot become a child of itself or of its own descendant");
        }
    }
}

void Element::append(const Element& child) const {
    checkAppendable(child);
    xmlNode* const childNode = child.node_;
    // handOver moves the node from the child's anchor to this one and returns any tail held for
    // the child; that tail then becomes the text node right after it.
    const std::optional<std::string> tail = child.anchor_->handOver(childNode, anchor_);
    xmlAddChild(node_, childNode);
    if (tail) {
        xmlAddNextSibling(childNode, xmlNewText(toXmlChar(tail->c_str())));
    }
}

long Element::sourceLine() const noexcept {
    const long line = xmlGetLineNo(node_);
    // A non-positive line number, meaning the line is unknown, reads as 0.
    return line > 0 ? line : 0;
}

}  // namespace ades
