#pragma once
// Ownership of element trees, for the toolkit's own XML code. Callers of the toolkit use
// Element and ElementTree (xmlutility_element.hpp) and never see these.

#include <memory>
#include <optional>
#include <string>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades::xml {

// Owns one tree: a document, or a built element that no document holds yet. When the tree's
// root is appended into another tree, the anchor gives up the root and keeps the adopting
// tree's anchor alive instead, so that every handle created before stays valid.
class TreeAnchor {
public:
    explicit TreeAnchor(DocumentPtr document) noexcept : document_(std::move(document)) {}
    TreeAnchor(NodePtr detachedRoot, std::optional<std::string> pendingTail) noexcept
        : detachedRoot_(std::move(detachedRoot)), pendingTail_(std::move(pendingTail)) {}

    // The tail given to a built element, kept until the element gets a parent.
    const std::optional<std::string>& pendingTail() const noexcept { return pendingTail_; }

    // Makes the built root element the root of a new document owned by this anchor (a no-op
    // when it already is); returns that document.
    xmlDoc* ensureDocument(xmlNode* root);

    // Gives up `root`, which this anchor owns and which is about to become a child in the tree
    // of `adopter`. Returns the pending tail, which then belongs after the element.
    std::optional<std::string> handOver(xmlNode* root, std::shared_ptr<TreeAnchor> adopter);

private:
    std::shared_ptr<TreeAnchor> adoptedBy_;
    DocumentPtr document_;
    NodePtr detachedRoot_;
    std::optional<std::string> pendingTail_;
};

struct TreeAccess {
    // A new element that belongs to no tree.
    static Element detachedElement(NodePtr node, std::optional<std::string> tail);
    // The tree of a parsed or transformed document. Throws XmlError when it has no root.
    static ElementTree documentTree(DocumentPtr document);
    // A handle to another node of the same tree as `relative`.
    static Element sameTree(const Element& relative, xmlNode* node) {
        return Element(relative.anchor_, node);
    }
    static const std::shared_ptr<TreeAnchor>& anchor(const Element& element) noexcept {
        return element.anchor_;
    }
};

// A document whose root element is the tree's root: the tree's own document (a built tree
// is given one), or a private copy when the tree is a subtree of a larger document.
class DocumentView {
public:
    explicit DocumentView(const ElementTree& tree);
    xmlDoc* get() const noexcept { return document_; }

private:
    DocumentPtr copy_;
    xmlDoc* document_ = nullptr;
};

// The name of an element or attribute as the document spells it: "prefix:local name", or the
// local name alone when it has no prefix.
std::string prefixedName(const xmlChar* name, const xmlNs* ns);

// True for the document node that holds a tree's root element.
inline bool isDocumentNode(const xmlNode* node) noexcept {
    return node != nullptr &&
           (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE);
}

// A copy of `document` that the caller owns (libxslt takes ownership of a stylesheet's
// document, and a compiled schema keeps its own).
DocumentPtr copyDocument(const xmlDoc* document);

}  // namespace ades::xml
