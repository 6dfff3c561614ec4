#pragma once
// An element stack that writes its tree as it grows. It offers the operations of ElementStack
// that only ever touch the top (add, addPush, pop, addPopPush), so every element is complete
// once the stack moves past it and can be written out at once: memory stays small however
// large the document. The text is pretty-printed as writeXML prints a tree: an XML declaration,
// one element per line, two blanks of indentation per level, text-only elements on one line,
// empty elements self-closing, and no added white space inside an element that has a text.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades {

// An element name that XML can carry, checked once when made, so that writing it many times
// costs nothing more. It refers to the text it was made from, which must outlive it.
class ElementName {
public:
    // Throws XmlError unless `tag` is a plain element name (without a namespace).
    explicit ElementName(std::string_view tag);

    std::string_view text() const noexcept { return tag_; }

private:
    std::string_view tag_;
};

class XmlStreamStack {
public:
    // Starts the document in `out`: the XML declaration with version "1.0" and `encoding`
    // exactly as given, then the start tag of the root. Throws XmlError for an encoding the
    // XML library does not know, and for a tag or attribute XML cannot carry.
    XmlStreamStack(std::ostream& out, const std::string& encoding, std::string_view rootTag,
                   const Attributes& rootAttributes = {});

    // A complete element as the last child of the top. Throws XmlError for a tag or text
    // XML cannot carry.
    void add(const ElementName& tag, std::optional<std::string_view> text = std::nullopt);
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt) {
        add(ElementName(tag), text);
    }
    // A new element as the last child of the top, which then becomes the top.
    void addPush(const ElementName& tag, std::optional<std::string_view> text = std::nullopt);
    void addPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt) {
        addPush(ElementName(tag), text);
    }
    // Closes the top. Throws AdesError "ElemenStack is too short to pop" at the root.
    void pop();
    // pop, then addPush.
    void addPopPush(const ElementName& tag, std::optional<std::string_view> text = std::nullopt);
    void addPopPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt) {
        addPopPush(ElementName(tag), text);
    }

    // Closes every open element, ends the document and flushes it into the stream. Nothing can
    // be added afterwards. Throws XmlError when the text cannot be written.
    void finish();

    std::size_t depth() const noexcept { return open_.size(); }
    // The tags of the open elements, root first.
    std::vector<std::string> openTags() const;

private:
    struct OpenElement {
        std::string tag;
        bool startTagOpen;    // the start tag still lacks its ">" (no content yet)
        bool hasContent;      // a text or a child has been written
        bool indentChildren;  // children go on lines of their own (no text, not inside one)
    };
    void requireOpen() const;
    void requirePoppable() const;
    void openElement(const ElementName& tag, std::optional<std::string_view> text);
    void closeElement();
    void writeIndent(std::size_t level);
    void flushIfFull();
    void flush();

    std::ostream& out_;
    // Converts the text into a document encoding other than UTF-8.
    xml::OutputBufferPtr converter_;
    std::vector<OpenElement> open_;
    std::string pending_;  // text not yet handed to the output buffer
    bool finished_ = false;
};

}  // namespace ades
