#pragma once
// Reading an XML file node by node as text in an encoding the user names, whatever its
// declaration says, so that a file of any size is converted in the same memory.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <libxml/xmlreader.h>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/DecodedInputFile.hpp"
#include "text/decode.hpp"

namespace ades {

// A libxml2 reader over `file` decoded from `encoding`, with the parser settings of readXML (no
// network, no DTD loading, no entity substitution), the declared encoding ignored. The file must
// have passed checkInputText.
class DecodedXmlReader {
public:
    DecodedXmlReader(const std::filesystem::path& file, vantiro::text::Encoding encoding);
    ~DecodedXmlReader();
    DecodedXmlReader(const DecodedXmlReader&) = delete;
    DecodedXmlReader& operator=(const DecodedXmlReader&) = delete;

    // Moves to the next node (read) or past the subtree of the current one (skip); false at the
    // end. Throws XmlError with the parser's first problem when the file is not well-formed.
    bool read();
    bool skip();
    // The current element with its whole subtree, valid until the next move.
    const xmlNode* expand();

    int nodeType() { return xmlTextReaderNodeType(reader_); }
    bool isEmptyElement() { return xmlTextReaderIsEmptyElement(reader_) == 1; }
    const xmlNode* node() { return xmlTextReaderCurrentNode(reader_); }

private:
    static int readDecoded(void* input, char* buffer, int length);
    bool checked(int outcome);

    std::filesystem::path file_;
    vantiro::text::Encoding encoding_;
    std::string name_;
    DecodedInputFile input_;
    xml::ErrorCollector errors_;
    xmlTextReader* reader_ = nullptr;
};

}  // namespace ades
