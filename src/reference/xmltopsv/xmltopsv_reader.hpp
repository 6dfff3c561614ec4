#pragma once
// Reading an XML file as a stream of events (element starts and ends, character data), so that
// memory does not grow with the file and no tree is built: libxml2's SAX2 parser. Inputs are
// parsed as readXML parses them: no network, no external entities, no DTD loading; the text of
// internal entities that the document declares comes as character data. Comments and processing
// instructions are passed over.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <libxml/parser.h>

#include "reference/ConversionProgress.hpp"

namespace ades {

// The attributes of a start tag, as libxml2's SAX2 interface hands them over.
class XmlAttributes {
public:
    XmlAttributes(const xmlChar** attributes, int count) noexcept : attributes_(attributes), count_(count) {}
    // The value of the attribute without a namespace named `name`; nothing when absent.
    std::optional<std::string> value(std::string_view name) const;

private:
    const xmlChar** attributes_;
    int count_;
};

class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    // `tag` is "{namespace URI}local name" for a namespaced element. When `interned` is true,
    // the text of `tag` stays valid, at the same address, for the whole parse, and equal tags
    // have equal addresses; otherwise it is valid during the call only.
    virtual void startElement(std::string_view tag, bool interned, const XmlAttributes& attributes) = 0;
    virtual void endElement() = 0;
    // Character data (CDATA sections and expanded entities included), in pieces of any size,
    // while no character sink is set. Does nothing unless overridden.
    virtual void characters(std::string_view /*text*/) {}

    // While set, character data is appended to this text instead of going to characters(): a
    // handler that wants only the texts of some elements sets it for them.
    std::string* characterSink() const noexcept { return characterSink_; }

protected:
    void setCharacterSink(std::string* sink) noexcept { characterSink_ = sink; }

private:
    std::string* characterSink_ = nullptr;
};

// Parses `xmlFile`, calling `handler` for its events. An exception that the handler throws
// stops the parse and comes out of this call. Throws XmlError when the file cannot be read or
// is not well-formed; the events before the problem have been delivered by then.
void parseXmlEvents(const std::filesystem::path& xmlFile, XmlEventHandler& handler,
                    const ConversionProgress& progress = {});

}  // namespace ades
