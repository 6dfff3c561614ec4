/*
 * Keeps each element tree owned by one shared TreeAnchor, which holds either a document or a built
 * root that no document holds yet. ensureDocument turns a built root into a document when libxml2
 * needs one. handOver gives a root to another tree and keeps that tree's anchor alive, so older
 * handles stay valid. DocumentView uses these to give validators and transforms a document rooted
 * at a tree's root.
 */
#include "reference/xmlutility/xmlutility_tree.hpp"

#include <new>
#include <stdexcept>
#include <utility>

#include "reference/xmlutility/xmlutility_errors.hpp"

namespace ades {
namespace xml {

xmlDoc* TreeAnchor::ensureDocument(xmlNode* root) {
    // Repeated calls return the same document, because after the first call the root lives in
    // document_ and detachedRoot_ is empty.
    if (document_ && xmlDocGetRootElement(document_.get()) == root) {
        return document_.get();
    }
    if (detachedRoot_.get() != root) {
        throw std::logic_error("ensureDocument: element is not the root of its tree");
    }
    DocumentPtr document(xmlNewDoc(toXmlChar("1.0")));
    if (!document) {
        throw std::bad_alloc();
    }
    xmlDocSetRootElement(document.get(), detachedRoot_.release());
    document_ = std::move(document);
    return document_.get();
}

std::optional<std::string> TreeAnchor::handOver(xmlNode* root,
                                                std::shared_ptr<TreeAnchor> adopter) {
    if (detachedRoot_.get() == root) {
        // The adopting tree now frees the node, so it is released here, not freed.
        static_cast<void>(detachedRoot_.release());
    } else if (document_ && xmlDocGetRootElement(document_.get()) == root) {
        // document_ stays owned here but no longer has a root, so no later lookup by this root
        // matches.
        xmlUnlinkNode(root);
    } else {
        throw std::logic_error("handOver: element is not the root of its tree");
    }
    adoptedBy_ = std::move(adopter);
    // std::exchange clears the tail, so a second handOver returns nullopt.
    return std::exchange(pendingTail_, std::nullopt);
}

Element TreeAccess::detachedElement(NodePtr node, std::optional<std::string> tail) {
    xmlNode* const raw = node.get();
    return Element(std::make_shared<TreeAnchor>(std::move(node), std::move(tail)), raw);
}

ElementTree TreeAccess::documentTree(DocumentPtr document) {
    if (document && document->dict != nullptr) {
        // Names interned in a dictionary cannot move to another tree; keep a plain copy.
        document = copyDocument(document.get());
    }
    xmlNode* const root = document ? xmlDocGetRootElement(document.get()) : nullptr;
    if (root == nullptr) {
        throw XmlError("the document has no root element");
    }
    return ElementTree(Element(std::make_shared<TreeAnchor>(std::move(document)), root));
}

DocumentView::DocumentView(const ElementTree& tree) {
    xmlNode* const root = tree.root().node();
    // There are three cases: a document root is used directly, a built root is moved into its
    // anchor's own document, and a subtree is deep-copied into a private document.
    if (isDocumentNode(root->parent)) {
        document_ = root->doc;
    } else if (root->parent == nullptr) {
        document_ = TreeAccess::anchor(tree.root())->ensureDocument(root);
    } else {
        copy_.reset(xmlNewDoc(toXmlChar("1.0")));
        if (!copy_) {
            throw std::bad_alloc();
        }
        xmlNode* const rootCopy = xmlDocCopyNode(root, copy_.get(), 1);
        if (rootCopy == nullptr) {
            throw std::bad_alloc();
        }
        xmlDocSetRootElement(copy_.get(), rootCopy);
        // Copying the source URL keeps the original file name in validator messages and relative
        // references.
        if (root->doc != nullptr && root->doc->URL != nullptr) {
            copy_->URL = xmlStrdup(root->doc->URL);
        }
        document_ = copy_.get();
    }
}

// For example, prefix "xs" and name "element" give "xs:element"; a null ns or prefix gives
// "element".
std::string prefixedName(const xmlChar* name, const xmlNs* ns) {
    std::string result;
    if (ns != nullptr && ns->prefix != nullptr) {
        result += fromXmlChar(ns->prefix);
        result += ':';
    }
    result += fromXmlChar(name);
    return result;
}

DocumentPtr copyDocument(const xmlDoc* document) {
    // The argument 1 copies the whole tree. The const_cast only satisfies xmlCopyDoc's non-const
    // parameter.
    DocumentPtr copy(xmlCopyDoc(const_cast<xmlDoc*>(document), 1));
    if (!copy) {
        throw std::bad_alloc();
    }
    return copy;
}

}  // namespace xml
}  // namespace ades
