/*
 * Maps libxml2 element trees to the ordered JSON form and back. XML to JSON recurses through
 * elementNodeToJson, which puts namespace declarations and attributes first, then gathers the
 * children by name and joins the text found between them. JSON to XML goes through TreeBuilder,
 * which creates each element in a given document, attaches it, declares its namespaces and
 * resolves its prefix. It then adds attributes and text before recursing into the children, and
 * refuses more than kMaxDepth levels. jsonMemberKind and addJsonElement apply the same key rules
 * for callers that build a document one element at a time.
 */
#include "reference/json/jsonmapping.hpp"

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {
namespace {

using nlohmann::ordered_json;
using xml::fromXmlChar;
using xml::toXmlChar;

constexpr std::string_view kAttributeMark = "@";
// This key also starts with "@", so every classification tests for a namespace declaration before
// it tests for an attribute.
constexpr std::string_view kNamespaceDeclaration = "@xmlns";
constexpr const char* kTextKey = kJsonTextKey;
// As deep as the XML parser lets a document nest; deeper JSON would only exhaust the stack.
constexpr std::size_t kMaxDepth = 256;

// ---- XML to JSON -------------------------------------------------------------------------

using xml::prefixedName;

}  // namespace

bool isOnlyXmlSpace(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void addAttributeMembers(ordered_json& object, const xmlNode* node) {
    // Namespace declarations are added first so that they precede the attributes. A default
    // namespace gives "@xmlns", a prefix p gives "@xmlns:p", and a missing URI gives the empty
    // text.
    for (const xmlNs* ns = node->nsDef; ns != nullptr; ns = ns->next) {
        std::string key(kNamespaceDeclaration);
        if (ns->prefix != nullptr) {
            key += ':';
            key += fromXmlChar(ns->prefix);
        }
        object[key] = ns->href != nullptr ? fromXmlChar(ns->href) : "";
    }
    for (xmlAttr* attribute = node->properties; attribute != nullptr; attribute = attribute->next) {
        // xmlNodeGetContent gives a newly allocated string, freed by XmlCharPtr. The key keeps the
        // prefix, so xsi:type becomes "@xsi:type".
        const xml::XmlCharPtr value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
        object[std::string(kAttributeMark) + prefixedName(attribute->name, attribute->ns)] =
            value ? fromXmlChar(value.get()) : "";
    }
}

namespace {

// Children of the same name gather in one array, at the place of the first of them.
void addChild(ordered_json& object, const xmlNode* child) {
    const std::string name = prefixedName(child->name, child->ns);
    ordered_json value = elementNodeToJson(child);
    // For children a, b, a with values 1, 2, 3, the object gets "a": [1, 3] and then "b": 2; the
    // second a joins the array kept at the first a's place.
    const auto existing = object.find(name);
    if (existing == object.end()) {
        object[name] = std::move(value);
    } else if (existing->is_array()) {  // element values are never arrays themselves
        existing->push_back(std::move(value));
    } else {
        *existing = ordered_json::array({std::move(*existing), std::move(value)});
    }
}

}  // namespace

ordered_json elementNodeToJson(const xmlNode* element) {
    ordered_json object = ordered_json::object();
    addAttributeMembers(object, element);
    // The text is the character data before the first child plus the data after each child, joined
    // with nothing between them.
    std::optional<std::string> text = xml::characterDataFrom(element->children);
    bool hasChildren = false;
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) {
            continue;
        }
        hasChildren = true;
        addChild(object, child);
        if (std::optional<std::string> tail = xml::characterDataFrom(child->next)) {
            text = text.value_or("") + *tail;
        }
    }
    // An element with no attributes and no element children becomes a scalar: <a>5</a> gives "5",
    // and an element with no character data gives null.
    if (!hasChildren && object.empty()) {
        return text ? ordered_json(*text) : ordered_json(nullptr);
    }
    // When there are children, text that is only white space, such as indentation, is dropped.
    // With attributes only, even blank text is kept, so <a x="1"> </a> gives {"@x": "1", "#text":
    // " "}.
    if (text && !(hasChildren && isOnlyXmlSpace(*text))) {
        object[kTextKey] = *text;
    }
    return object;
}

namespace {

// ---- JSON to XML -------------------------------------------------------------------------

struct SplitName {
    std::string prefix;  // empty for an unprefixed name
    std::string local;
};

SplitName checkedName(const std::string& name, const char* kind) {
    // The NUL test is needed because c_str() ends at the first NUL, so xmlValidateQName would see
    // only the part before it.
    if (name.empty() || xmlValidateQName(toXmlChar(name.c_str()), 0) != 0 ||
        name.find('\0') != std::string::npos) {
        throw AdesError("'" + name + "' is not a valid XML " + kind + " name");
    }
    // A valid QName has at most one colon, so splitting at the first one gives prefix and local
    // name: "xsi:type" becomes "xsi" and "type".
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) {
        return {{}, name};
    }
    return {name.substr(0, colon), name.substr(colon + 1)};
}

// The text of a JSON scalar; objects and arrays have none.
std::string scalarText(const ordered_json& value, const std::string& where) {
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        xml::checkText(text);
        return text;
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_structured()) {
        throw AdesError(where + " must be a string, a number, true, false or null");
    }
    // Numbers and booleans keep their JSON spelling: 2.5 becomes "2.5" and true becomes "true".
    return value.dump();
}

bool isNamespaceDeclaration(const std::string& key) {
    return key == kNamespaceDeclaration ||
           key.rfind(std::string(kNamespaceDeclaration) + ":", 0) == 0;
}

bool isAttribute(const std::string& key) {
    return key.rfind(kAttributeMark, 0) == 0;
}

class TreeBuilder {
public:
    explicit TreeBuilder(xmlDoc* document) : document_(document) {}

    void addElement(xmlNode* parent, const std::string& name, const ordered_json& value,
                    std::size_t depth = 1) {
        // The root has depth 1, so an element at level 257 is refused.
        if (depth > kMaxDepth) {
            throw AdesError("the JSON document nests elements more than " +
                            std::to_string(kMaxDepth) + " levels deep");
        }
        const SplitName split = checkedName(name, "element");
        // The node is created without a namespace and attached before its prefix is looked up,
        // because xmlSearchNs searches the node's ancestors. The node's own declarations are added
        // first, so an element may use a prefix that it declares itself.
        xmlNode* const node =
            xmlNewDocNode(document_, nullptr, toXmlChar(split.local.c_str()), nullptr);
        if (node == nullptr) {
            throw std::bad_alloc();
        }
        if (parent == nullptr) {
            xmlDocSetRootElement(document_, node);
        } else {
            xmlAddChild(parent, node);
        }
        if (value.is_object()) {
            declareNamespaces(node, value);
        }
        // An unprefixed name finds the default namespace in scope, or no namespace at all. Only a
        // prefixed name with no declaration in scope is an error.
        xmlSetNs(node, namespaceOf(node, split.prefix, name));
        if (value.is_object()) {
            fillFromObject(node, name, value, depth);
        } else if (value.is_array()) {
            // fillFromObject unwraps one level of array, so an array met here is taken as one
            // nested inside another.
            throw AdesError("element " + name + " holds an array inside an array");
        } else {
            addText(node, scalarText(value, "the value of element " + name));
        }
    }

private:
    void declareNamespaces(xmlNode* node, const ordered_json& object) {
        for (const auto& [key, value] : object.items()) {
            if (!isNamespaceDeclaration(key)) {
                continue;
            }
            const std::string uri = scalarText(value, "namespace declaration " + key);
            const bool prefixed = key.size() > kNamespaceDeclaration.size();
            // The prefix is what follows "@xmlns:", e.g. "xsi" for "@xmlns:xsi"; an empty prefix
            // after the colon fails checkedName.
            const std::string prefix = prefixed ? key.substr(kNamespaceDeclaration.size() + 1) : "";
            if (prefixed) {
                checkedName(prefix, "namespace prefix");
            }
            // xmlNewNs gives null, for example, when the node already declares that prefix.
            if (xmlNewNs(node, toXmlChar(uri.c_str()),
                         prefixed ? toXmlChar(prefix.c_str()) : nullptr) == nullptr) {
                throw AdesError("cannot declare namespace " + key.substr(1) + " on " +
                                fromXmlChar(node->name));
            }
        }
    }

    xmlNs* namespaceOf(xmlNode* node, const std::string& prefix, const std::string& name) {
        xmlNs* const ns =
            xmlSearchNs(document_, node, prefix.empty() ? nullptr : toXmlChar(prefix.c_str()));
        if (ns == nullptr && !prefix.empty()) {
            throw AdesError("'" + name + "' uses the undeclared namespace prefix '" + prefix + "'");
        }
        return ns;
    }

    void fillFromObject(xmlNode* node, const std::string& name, const ordered_json& object,
                        std::size_t depth) {
        // Attributes and text are added in a first pass and children in a second, so the text node
        // comes before every child element whatever the JSON order: {"b": 1, "#text": "x"} under a
        // gives <a>x<b>1</b></a>.
        for (const auto& [key, value] : object.items()) {
            if (isNamespaceDeclaration(key)) {
                continue;
            }
            if (isAttribute(key)) {
                addAttribute(node, key.substr(kAttributeMark.size()), value);
            } else if (key == kTextKey) {
                addText(node, scalarText(value, "the text of element " + name));
            }
        }
        for (const auto& [key, value] : object.items()) {
            if (isAttribute(key) || key == kTextKey) {
                continue;
            }
            if (!value.is_array()) {
                addElement(node, key, value, depth + 1);
                continue;
            }
            // Each item becomes a sibling element of the same name, in array order; an empty array
            // adds no element.
            for (const ordered_json& item : value) {
                addElement(node, key, item, depth + 1);
            }
        }
    }

    void addAttribute(xmlNode* node, const std::string& name, const ordered_json& value) {
        const SplitName split = checkedName(name, "attribute");
        const std::string text = scalarText(value, "attribute " + name);
        // An unprefixed attribute stays in no namespace, since a default namespace does not apply
        // to attributes.
        xmlNs* const ns = split.prefix.empty() ? nullptr : namespaceOf(node, split.prefix, name);
        if (xmlNewNsProp(node, ns, toXmlChar(split.local.c_str()), toXmlChar(text.c_str())) ==
            nullptr) {
            throw std::bad_alloc();
        }
    }

    void addText(xmlNode* node, const std::string& text) {
        // Null and the empty string add no text node, which leaves the element empty.
        if (text.empty()) {
            return;
        }
        xmlNode* const textNode =
            xmlNewDocTextLen(document_, toXmlChar(text.data()), static_cast<int>(text.size()));
        if (textNode == nullptr) {
            throw std::bad_alloc();
        }
        xmlAddChild(node, textNode);
    }

    xmlDoc* document_;
};

}  // namespace

ordered_json elementTreeToJson(const ElementTree& tree) {
    const Element& root = tree.root();
    ordered_json document = ordered_json::object();
    document[prefixedName(root.node()->name, root.node()->ns)] = elementNodeToJson(root.node());
    return document;
}

JsonMemberKind jsonMemberKind(const std::string& key) {
    if (isNamespaceDeclaration(key)) return JsonMemberKind::NamespaceDeclaration;
    if (isAttribute(key)) return JsonMemberKind::Attribute;
    if (key == kTextKey) return JsonMemberKind::Text;
    return JsonMemberKind::Child;
}

xmlNode* addJsonElement(xmlDoc* document, xmlNode* parent, const std::string& name, const ordered_json& value,
                        std::size_t depth) {
    TreeBuilder(document).addElement(parent, name, value, depth);
    // addElement appends the new node with xmlAddChild, so the parent's last child is the element
    // just made.
    return parent == nullptr ? xmlDocGetRootElement(document) : xmlGetLastChild(parent);
}

ElementTree jsonToElementTree(const ordered_json& document) {
    if (!document.is_object() || document.size() != 1) {
        throw AdesError(
            "the JSON document must be an object with exactly one member, the root element");
    }
    const auto root = document.items().begin();
    if (root.value().is_array()) {
        throw AdesError("the root element " + root.key() + " cannot be repeated");
    }
    // DocumentPtr holds the document, so a document left half built by a throw below is released
    // with it; ownership then moves into the ElementTree.
    xml::DocumentPtr xmlDocument(xmlNewDoc(toXmlChar("1.0")));
    if (!xmlDocument) {
        throw std::bad_alloc();
    }
    TreeBuilder(xmlDocument.get()).addElement(nullptr, root.key(), root.value());
    return xml::TreeAccess::documentTree(std::move(xmlDocument));
}

}  // namespace ades
