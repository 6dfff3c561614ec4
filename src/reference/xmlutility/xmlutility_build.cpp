/*
 * Creates libxml2 element nodes that belong to no document and wraps them as Element handles.
 * newElement validates everything first. It then builds the node, its namespace, its attributes
 * and its text, and leaves any tail with the anchor until the element is appended.
 */
#include "reference/xmlutility/xmlutility_build.hpp"

#include <new>

#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {

Element newElement(std::string_view tag, std::optional<std::string_view> text,
                   const Attributes& attrib, std::optional<std::string_view> tail) {
    // All checks come before xmlNewNode, so an invalid tag, attribute or text throws before any
    // node exists.
    const xml::SplitTag name = xml::checkedTag(tag);
    const bool hasText = text && !text->empty();
    const bool hasTail = tail && !tail->empty();
    if (hasText) {
        xml::checkText(*text);
    }
    if (hasTail) {
        xml::checkText(*tail);
    }
    for (const auto& [key, value] : attrib) {
        xml::checkAttributeName(key);
        xml::checkText(value);
    }

    const std::string localName(name.localName);
    xml::NodePtr node(xmlNewNode(nullptr, xml::toXmlChar(localName.c_str())));
    if (!node) {
        throw std::bad_alloc();
    }
    if (!name.namespaceUri.empty()) {
        const std::string uri(name.namespaceUri);
        // With a null prefix the namespace becomes the node's default, so "{urn:x}obs" is written
        // as <obs xmlns="urn:x">.
        xmlNs* const ns = xmlNewNs(node.get(), xml::toXmlChar(uri.c_str()), nullptr);
        xmlSetNs(node.get(), ns);
    }
    for (const auto& [key, value] : attrib) {
        xmlSetProp(node.get(), xml::toXmlChar(key.c_str()), xml::toXmlChar(value.c_str()));
    }
    if (hasText) {
        const std::string content(*text);
        xmlAddChild(node.get(), xmlNewText(xml::toXmlChar(content.c_str())));
    }
    // A node without a parent has no place for a following text sibling. The tail is therefore
    // held beside the node, and Element::append turns it into a text node when it places the
    // element.
    std::optional<std::string> pendingTail;
    if (hasTail) {
        pendingTail.emplace(*tail);
    }
    return xml::TreeAccess::detachedElement(std::move(node), std::move(pendingTail));
}

std::vector<Element> makeElementList(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::vector<Element> elements;
    elements.reserve(pairs.size());
    for (const auto& [tag, value] : pairs) {
        // Each value is passed as text, so an empty value gives an element with no text at all.
        elements.push_back(newElement(tag, value));
    }
    return elements;
}

ElementTree makeTree(const Element& element) {
    return ElementTree(element);
}

}  // namespace ades
