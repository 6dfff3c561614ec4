#pragma once
// Elements and element trees over libxml2 nodes.
//
// An Element is a cheap handle to one node. The node belongs to the tree under its root, and
// every handle keeps that tree alive: a parsed document, a transformation result, or a tree
// built from new elements. Appending an element that is the root of its own tree moves that
// tree under the new parent; its handles stay valid and keep the new tree alive instead. An
// element that already has a parent cannot be appended a second time.
//
// The model is the usual one of element trees: a tag ("{namespace URI}local name" for a
// namespaced element), attributes in insertion order, the text before the first child, the
// tail after the end tag up to the next sibling, and an ordered list of child elements.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <libxml/tree.h>

namespace ades {

// Attribute names and values in insertion order.
using Attributes = std::vector<std::pair<std::string, std::string>>;

namespace xml {
class TreeAnchor;
struct TreeAccess;
}  // namespace xml

class Element {
public:
    std::string tag() const;
    // Character data before the first child element; absent when there is none.
    std::optional<std::string> text() const;
    // Character data after the end tag, up to the next sibling element; absent when none.
    std::optional<std::string> tail() const;

    Attributes attributes() const;
    std::optional<std::string> get(std::string_view name) const;
    // Adds or replaces an attribute. Throws XmlError for a name or value XML cannot carry.
    void set(std::string_view name, std::string_view value) const;

    // The child elements in document order (comments and processing instructions are skipped).
    std::vector<Element> children() const;
    // Appends `child` as the last child. Throws AdesError when `child` already has a parent
    // or is this element or one of its ancestors.
    void append(const Element& child) const;
    // Throws the AdesError that append(child) would throw; does nothing when it would succeed.
    void checkAppendable(const Element& child) const;

    // Line of the element's start tag in the file it was parsed from; 0 for built elements.
    long sourceLine() const noexcept;

    xmlNode* node() const noexcept { return node_; }

    friend bool operator==(const Element& a, const Element& b) noexcept {
        return a.node_ == b.node_;
    }

private:
    friend struct xml::TreeAccess;
    Element(std::shared_ptr<xml::TreeAnchor> anchor, xmlNode* node) noexcept
        : anchor_(std::move(anchor)), node_(node) {}

    std::shared_ptr<xml::TreeAnchor> anchor_;
    xmlNode* node_;
};

// A document tree: a root element. Several trees may share elements (a tree over a subtree of
// another one shares its elements rather than copying them).
class ElementTree {
public:
    explicit ElementTree(Element root) noexcept : root_(std::move(root)) {}
    const Element& root() const noexcept { return root_; }

private:
    Element root_;
};

namespace xml {

// Appends the character data of `node`, one node among an element's content, to `out`: a text
// or CDATA node's text, an internal entity's expansion (external entities are never loaded).
// Sets `found` when the node is character data at all, even empty; leaves other nodes alone.
void appendCharacterData(std::string& out, bool& found, const xmlNode* node);

// The character data from `first` on, up to the next element (comments and processing
// instructions between are passed over); absent when there is none.
std::optional<std::string> characterDataFrom(const xmlNode* first);

}  // namespace xml

}  // namespace ades
