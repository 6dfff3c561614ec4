#pragma once
// An element stack that writes its tree as it grows. It offers the operations of ElementStack
// that only ever touch the top (add, addPush, pop, addPopPush), so every element is complete
// once the stack moves past it and can be written out at once: memory stays small however
// large the document. The text is laid out by the toolkit's one XML writer (text/xml_writer.hpp),
// as writeXML lays out a tree.

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_encoder.hpp"
#include "text/xml_writer.hpp"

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

    std::size_t depth() const noexcept { return writer_.depth(); }
    // The tags of the open elements, root first.
    std::vector<std::string> openTags() const;

private:
    void requireOpen() const;
    void requirePoppable() const;
    void openElement(const ElementName& tag, std::optional<std::string_view> text);
    void write(std::string_view text);

    std::ostream& out_;
    // Converts the text into a document encoding other than UTF-8.
    std::unique_ptr<xml::EncodingConverter> converter_;
    vantiro::text::XmlWriter writer_;
    bool finished_ = false;
};

}  // namespace ades
