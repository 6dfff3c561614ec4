#pragma once
// Writing element trees as XML text.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "text/xml_writer.hpp"

namespace ades {

namespace xml {
class EncodingConverter;
}  // namespace xml

// XML text in the layout and encoding of toXMLString, written as the document is made: element
// by element, a piece at a time, so that a document of any size needs little memory.
class XmlDocumentWriter {
public:
    // Receives the text in the encoding, in pieces.
    using Sink = std::function<void(std::string_view bytes)>;

    // Writes the XML declaration naming `encoding` exactly as given. Throws XmlError for an
    // encoding the library does not know.
    XmlDocumentWriter(const std::string& encoding, Sink sink);
    ~XmlDocumentWriter();
    XmlDocumentWriter(const XmlDocumentWriter&) = delete;
    XmlDocumentWriter& operator=(const XmlDocumentWriter&) = delete;

    // The start tag of `element` (of `document`) with its namespace declarations and attributes,
    // then the character data and other nodes it already holds; its children may follow.
    void start(xmlDoc* document, const xmlNode* element);
    // `node` with everything below it.
    void node(xmlDoc* document, xmlNode* node);
    // Closes the element started last.
    void end();
    // Closes every element and hands all text to the sink. Throws XmlError when a character
    // could not be written in the encoding.
    void finish();

private:
    std::string encoding_;
    Sink sink_;
    std::unique_ptr<xml::EncodingConverter> converter_;
    bool converted_ = true;
    vantiro::text::XmlWriter writer_;
};

// The tree as XML text in `encoding`: an XML declaration with version "1.0" and the encoding
// name exactly as given, then the elements pretty-printed (one element per line, two blanks of
// indentation per level, text-only elements on one line, empty elements self-closing).
// Throws XmlError for an encoding the library does not know.
std::string toXMLString(const ElementTree& tree, const std::string& encoding = "UTF-8");

// Writes toXMLString(tree, encoding) to `file`. The text goes to a temporary file beside it
// that replaces `file` only when complete, so a failure never leaves a partial file.
void writeXML(const ElementTree& tree, const std::filesystem::path& file,
              const std::string& encoding = "UTF-8");

}  // namespace ades
