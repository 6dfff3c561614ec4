#pragma once
// An element stack that writes its tree as it grows. It offers the operations of ElementStack
// that only ever touch the top (add, addPush, pop, addPopPush), so every element is complete
// once the stack moves past it and can be written out at once: memory stays small however
// large the document. The text is pretty-printed as writeXML prints a tree: an XML declaration,
// one element per line, two blanks of indentation per level, text-only elements on one line,
// empty elements self-closing, and no added white space inside an element that has a text.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <libxml/xmlIO.h>

#include "reference/xmlutility_element.hpp"

namespace ades {

class XmlStreamStack {
public:
    // Starts the document in `out`: the XML declaration with version "1.0" and `encoding`
    // exactly as given, then the start tag of the root. Throws XmlError for an encoding the
    // XML library does not know, and for a tag or attribute XML cannot carry.
    XmlStreamStack(std::ostream& out, const std::string& encoding, std::string_view rootTag,
                   const Attributes& rootAttributes = {});

    // A complete element as the last child of the top. Throws XmlError for a tag or text
    // XML cannot carry.
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    // A new element as the last child of the top, which then becomes the top.
    void addPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    // Closes the top. Throws AdesError "ElemenStack is too short to pop" at the root.
    void pop();
    // pop, then addPush.
    void addPopPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt);

    // Closes every open element, ends the document and flushes it into the stream. Nothing can
    // be added afterwards. Throws XmlError when the text cannot be written.
    void finish();

    std::size_t depth() const noexcept { return open_.size(); }
    // The tags of the open elements, root first.
    std::vector<std::string> openTags() const;

private:
    struct OutputBufferDeleter {
        void operator()(xmlOutputBuffer* buffer) const noexcept { xmlOutputBufferClose(buffer); }
    };
    struct OpenElement {
        std::string tag;
        bool startTagOpen;    // the start tag still lacks its ">" (no content yet)
        bool hasContent;      // a text or a child has been written
        bool indentChildren;  // children go on lines of their own (no text, not inside one)
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const noexcept {
            return std::hash<std::string_view>{}(name);
        }
    };

    void requireOpen() const;
    void requirePoppable() const;
    void checkTag(std::string_view tag);
    void openElement(std::string_view tag, std::optional<std::string_view> text);
    void closeElement();
    void writeIndent(std::size_t level);
    void flushIfFull();
    void flush();

    std::unique_ptr<xmlOutputBuffer, OutputBufferDeleter> output_;
    std::vector<OpenElement> open_;
    std::string pending_;  // text not yet handed to the output buffer
    // Tags already checked; a document uses few distinct tags, each many times.
    std::unordered_set<std::string, NameHash, std::equal_to<>> checkedTags_;
    bool finished_ = false;
};

}  // namespace ades
