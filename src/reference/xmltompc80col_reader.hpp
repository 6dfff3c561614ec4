#pragma once
// Reading an XML file node by node (libxml2's text reader), so that a document of any size can
// be walked with little memory. Parsed with the settings of readXML: no network, no DTD
// loading, external entities never loaded, internal ones expanded in character data.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <libxml/xmlreader.h>

#include "reference/xmlutility_errors.hpp"

namespace ades {

class XmlPullReader {
public:
    // Opens `file`. Throws XmlError when it cannot be read.
    explicit XmlPullReader(const std::filesystem::path& file);
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // Moves to the next node in document order. Returns false at the end of the document;
    // throws XmlError when the document is not well-formed.
    bool read();

    bool isElement() const noexcept;
    bool isEndElement() const noexcept;
    bool isEmptyElement() const noexcept;
    int depth() const noexcept;
    // "{namespace URI}local name", or the local name outside a namespace.
    std::string tag() const;

    // The current element's character data up to its first child element, or nothing when it
    // has none. Leaves the reader on the element's last node: its end, or the element itself
    // when it is empty.
    std::optional<std::string> readText();
    // Moves to the current element's last node without looking at its content.
    void finishElement();

    // Reads to the end of the document, checking that it is well-formed.
    void readToEnd();

private:
    struct ReaderDeleter {
        void operator()(xmlTextReader* reader) const noexcept { xmlFreeTextReader(reader); }
    };

    bool advance(int result);
    void appendEntityText(std::string& text, bool& found) const;

    std::string name_;
    std::ifstream input_;
    xml::ErrorCollector errors_;
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader_;
};

}  // namespace ades
