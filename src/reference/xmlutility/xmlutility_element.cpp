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

// Appends the character data of one node that stands among an element's content. Internal
// entities declared by the document are expanded; external ones are never loaded.
void appendCharacterData(std::string& out, bool& found, xmlNode* node) {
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

// The character data from `first` on, up to the next element.
std::optional<std::string> characterDataFrom(xmlNode* first) {
    std::string data;
    bool found = false;
    for (xmlNode* node = first; node != nullptr && node->type != XML_ELEMENT_NODE;
         node = node->next) {
        appendCharacterData(data, found, node);
    }
    if (!found) {
        return std::nullopt;
    }
    return data;
}

bool isDocumentNode(const xmlNode* node) noexcept {
    return node != nullptr &&
           (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE);
}

}  // namespace

std::string Element::tag() const {
    return qualifiedName(node_->name, node_->ns);
}

std::optional<std::string> Element::text() const {
    return characterDataFrom(node_->children);
}

std::optional<std::string> Element::tail() const {
    if (node_->parent == nullptr || isDocumentNode(node_->parent)) {
        return anchor_->pendingTail();
    }
    return characterDataFrom(node_->next);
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
    if (childNode->parent != nullptr && !isDocumentNode(childNode->parent)) {
        throw AdesError("element " + child.tag() + " already has a parent");
    }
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
    const std::optional<std::string> tail = child.anchor_->handOver(childNode, anchor_);
    xmlAddChild(node_, childNode);
    if (tail) {
        xmlAddNextSibling(childNode, xmlNewText(toXmlChar(tail->c_str())));
    }
}

long Element::sourceLine() const noexcept {
    const long line = xmlGetLineNo(node_);
    return line > 0 ? line : 0;
}

namespace xml {

xmlDoc* TreeAnchor::ensureDocument(xmlNode* root) {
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
        static_cast<void>(detachedRoot_.release());
    } else if (document_ && xmlDocGetRootElement(document_.get()) == root) {
        xmlUnlinkNode(root);
    } else {
        throw std::logic_error("handOver: element is not the root of its tree");
    }
    adoptedBy_ = std::move(adopter);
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
        if (root->doc != nullptr && root->doc->URL != nullptr) {
            copy_->URL = xmlStrdup(root->doc->URL);
        }
        document_ = copy_.get();
    }
}

DocumentPtr copyDocument(const xmlDoc* document) {
    DocumentPtr copy(xmlCopyDoc(const_cast<xmlDoc*>(document), 1));
    if (!copy) {
        throw std::bad_alloc();
    }
    return copy;
}

}  // namespace xml
}  // namespace ades
