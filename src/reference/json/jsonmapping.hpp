#pragma once
// The JSON form of an XML document, shared by jsontoxml and xmltojson so that a document
// converted to JSON and back has the same elements, attributes and texts.
//
// The document is a JSON object with one member: the root element's name and its value.
// An element's value is
//   - null for an element with no attributes, no children and no text;
//   - a string, its text unchanged, for an element with no attributes and no children;
//   - otherwise an object whose members are, in this order:
//       "@xmlns" / "@xmlns:PREFIX" for the namespaces the element declares,
//       "@NAME" for each attribute, in document order (NAME with its prefix, if any),
//       one member per child element name, in the order the names first occur, whose value
//         is the child's value, or an array of the values of all children of that name, in
//         document order, when there are several,
//       "#text" for the element's text when it is not only white space (the text of every
//         piece between the children, joined).
// Names keep their namespace prefix ("xsi:schemaLocation"). Comments, processing
// instructions and the document type declaration are not carried. Children of different
// names that alternate (a, b, a) come back grouped by name (a, a, b).
//
// Reading JSON, numbers and true/false become their JSON text; null in an attribute or for
// "#text" becomes the empty text; an array of arrays cannot be mapped.

#include <nlohmann/json.hpp>

#include "reference/xmlutility/xmlutility_element.hpp"

namespace ades {

// The member that holds an element's text.
inline constexpr const char* kJsonTextKey = "#text";

// The JSON form of `tree`.
nlohmann::ordered_json elementTreeToJson(const ElementTree& tree);

// The value of the element `element` in the JSON form.
nlohmann::ordered_json elementNodeToJson(const xmlNode* element);

// Adds to `object` the members of the namespaces `element` declares and of its attributes.
void addAttributeMembers(nlohmann::ordered_json& object, const xmlNode* element);

// Whether `text` is only XML white space (blank, tab, CR, LF), which an element with children
// does not carry as its text.
bool isOnlyXmlSpace(std::string_view text);

// What a member of an element's object stands for.
enum class JsonMemberKind { NamespaceDeclaration, Attribute, Text, Child };
JsonMemberKind jsonMemberKind(const std::string& key);

// Adds to `document` the element `name` with the value `value` (an object's namespace
// declarations, attributes, text and children, or a scalar text) as the last child of `parent`, or
// as the root when `parent` is null; `depth` is the element's depth, the root's being 1. Gives the
// new element. Throws as jsonToElementTree.
xmlNode* addJsonElement(xmlDoc* document, xmlNode* parent, const std::string& name,
                        const nlohmann::ordered_json& value, std::size_t depth);

// The XML tree of a JSON form. Throws AdesError when `document` does not have the shape
// above, when a name is no XML name or uses an undeclared namespace prefix, and XmlError for
// a text that XML cannot carry.
ElementTree jsonToElementTree(const nlohmann::ordered_json& document);

}  // namespace ades
