#pragma once
// Reading an XML file as a stream of element events (libxml2's SAX2 interface), so that a
// document of any size is walked quickly and with little memory. Parsed with the settings of
// readXML: no network, no DTD loading, external entities never loaded.

#include <filesystem>
#include <string_view>

namespace ades {

class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    // `tag` is "{namespace URI}local name", or the local name outside a namespace.
    virtual void startElement(std::string_view tag) = 0;
    virtual void endElement() = 0;
    // Character data (text, CDATA sections, white space, the text of internal entities).
    virtual void characters(std::string_view text) = 0;
};

// Parses `file` to its end, handing the elements and their character data to `handler`.
// Throws XmlError when the file cannot be read or is not well-formed, with the parser's first
// message; the handler may have seen events before. An exception thrown by the handler stops
// the parse and reaches the caller.
void parseXmlEvents(const std::filesystem::path& file, XmlEventHandler& handler);

}  // namespace ades
