#pragma once
// Streaming XML reading over libxml2's SAX2 interface: the document is read once, front to back,
// and its elements and character data are handed to a handler as they are met. No tree is built,
// so memory does not grow with the input.
//
// The input is untrusted. External entities and external DTD subsets are never loaded, nothing
// is fetched from the network, and libxml2's default size and expansion limits stay in force.
// Entities declared in the document's internal subset are expanded into character data, as the
// XML standard requires of a non-validating parser.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace vantiro::xml {

// A text that is not well-formed XML. The message is the parser's own, with the line and column.
class XmlParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One element start as the parser reports it. Views are valid during the callback only.
class XmlStartTag {
public:
    XmlStartTag(std::string_view local_name, std::string_view prefix, std::string_view namespace_uri,
                const void* attributes, int attribute_count) noexcept
        : local_name_(local_name),
          prefix_(prefix),
          namespace_uri_(namespace_uri),
          attributes_(attributes),
          attribute_count_(attribute_count) {}

    std::string_view local_name() const noexcept { return local_name_; }
    std::string_view prefix() const noexcept { return prefix_; }
    std::string_view namespace_uri() const noexcept { return namespace_uri_; }

    // The value of the attribute `local_name` that has no namespace, if the element has one.
    std::optional<std::string_view> attribute(std::string_view local_name) const noexcept;
    // The attributes in the order written, namespace declarations aside: `index` below
    // attribute_count(), each with its local name and value.
    std::size_t attribute_count() const noexcept {
        return attribute_count_ > 0 ? static_cast<std::size_t>(attribute_count_) : 0;
    }
    std::string_view attribute_name(std::size_t index) const noexcept;
    std::string_view attribute_value(std::size_t index) const noexcept;

private:
    std::string_view local_name_;
    std::string_view prefix_;
    std::string_view namespace_uri_;
    const void* attributes_;
    int attribute_count_;
};

// Receives the events of one parse. `source_end` is the byte offset in the parsed text just past
// the markup the parser has read when it reports the event: for a start tag, the offset of its
// closing ">" (or "/>"); for an end tag, the offset just past it. It is empty for events that come
// from the replacement text of an entity. An exception thrown by a handler stops the parse and
// leaves read_xml_events unchanged.
class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    virtual void on_start_element(const XmlStartTag& tag, std::optional<std::size_t> source_end) = 0;
    virtual void on_end_element(std::string_view local_name, std::optional<std::size_t> source_end) = 0;
    // Character data, CDATA sections included, in one or more pieces. Comments and processing
    // instructions are not reported.
    virtual void on_characters(std::string_view text) = 0;
};

// Parses `text`, an already decoded UTF-8 text (an encoding named in its XML declaration is
// ignored), and reports its events to `handler`. Throws XmlParseError when the text is not
// well-formed XML, and rethrows whatever the handler threw.
void read_xml_events(std::string_view text, XmlEventHandler& handler);

// A part of a larger text, read as a document of its own: `lead`, markup that is not part of the
// text (a copy of the root's start tag), then `body`, which starts at byte `body_offset` of the
// text, then `tail`, markup that is not part of it either (the root's end tag). The source
// offsets of the events are offsets in the larger text: those of the lead's markup are empty,
// those of the tail's the end of the body.
struct XmlTextPart {
    std::string_view lead;
    std::string_view body;
    std::size_t body_offset = 0;
    std::string_view tail;
};

// read_xml_events for a part of a text.
void read_xml_events(const XmlTextPart& part, XmlEventHandler& handler);

}  // namespace vantiro::xml
