#pragma once
// An element stack that writes its tree as it grows. It offers the operations of ElementStack
// that only ever touch the top (add, addPush, pop, addPopPush), so every element is complete
// once the stack moves past it and can be written out at once: memory stays small however
// large the document. The text is pretty-printed like writeXML: an XML declaration, one element
// per line, two blanks of indentation per level, text-only elements on one line, empty elements
// self-closing.

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <libxml/encoding.h>
#include <libxml/xmlwriter.h>

#include "reference/xmlutility_element.hpp"

namespace ades {

class XmlStreamStack {
public:
    // Starts the document in `out`: the XML declaration with version "1.0" and `encoding`
    // exactly as given, then the start tag of the root. Throws XmlError for an encoding the
    // XML library does not know, and for a tag or attribute XML cannot carry.
    XmlStreamStack(std::ostream& out, const std::string& encoding, std::string_view rootTag,
                   const Attributes& rootAttributes = {});

    // A complete element as the last child of the top.
    void add(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    // A new element as the last child of the top, which then becomes the top.
    void addPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt);
    // Closes the top. Throws AdesError "ElemenStack is too short to pop" at the root.
    void pop();
    // pop, then addPush.
    void addPopPush(std::string_view tag, std::optional<std::string_view> text = std::nullopt);

    // Closes every open element, ends the document and flushes it into the stream. Nothing can
    // be added afterwards.
    void finish();

    std::size_t depth() const noexcept { return openTags_.size(); }
    // The tags of the open elements, root first.
    const std::vector<std::string>& openTags() const noexcept { return openTags_; }

private:
    struct WriterDeleter {
        void operator()(xmlTextWriter* writer) const noexcept { xmlFreeTextWriter(writer); }
    };

    void requirePoppable() const;
    void requireOpen() const;
    void startElement(std::string_view tag, std::optional<std::string_view> text);
    void endElement();
    void checkName(std::string_view tag);

    std::unique_ptr<xmlTextWriter, WriterDeleter> writer_;
    std::vector<std::string> openTags_;
    // Tags already checked; a document uses few distinct tags, each many times.
    std::unordered_set<std::string> checkedTags_;
    std::string scratch_;
    bool finished_ = false;
};

}  // namespace ades
