#pragma once
// Reading XML files and texts into element trees.
//
// Inputs are parsed with libxml2's default settings (white space kept, no DTD validation, the
// encoding from the declaration or byte-order mark) and its default size limits. External
// entities and external DTDs are never loaded and the network is never used: a document that
// refers to an external entity keeps the reference unexpanded.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <libxml/xmlIO.h>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"

namespace ades {

// Parses the file `xmlFile`. Throws XmlError when it cannot be read or is not well-formed.
ElementTree readXML(const std::filesystem::path& xmlFile);

// Parses an XML text held in memory; `baseUrl` names it in messages and resolves relative
// references. Throws XmlError when it is not well-formed.
ElementTree parseXMLText(std::string_view text, const std::string& baseUrl = {});

// The same for text already decoded to UTF-8: the encoding that its declaration names is
// ignored.
ElementTree parseDecodedXMLText(std::string_view utf8Text, const std::string& baseUrl = {});

}  // namespace ades

namespace ades::xml {

// `xmlFile` opened for libxml2 to read through readFromStream. Throws XmlError "cannot read
// FILE: REASON" when it is a directory or cannot be opened.
std::ifstream openForParsing(const std::filesystem::path& xmlFile);

// libxml2's read callback over an open std::ifstream (`stream`).
int readFromStream(void* stream, char* buffer, int length);

// Reads an XML text from `read` (libxml2's read callback over `stream`), named `name`, with readXML's
// settings (and the declared encoding ignored when `ignoreEncoding`) but without making its tree,
// and throws the XmlError that reading it whole throws for its first problem. Does nothing for a
// well-formed text. A streaming reading reports some problems otherwise (a file cut short as "Extra
// content at the end of the document"); this gives its message as the tools always gave it.
void throwFirstProblem(xmlInputReadCallback read, void* stream, const std::string& name, bool ignoreEncoding);

// How many bytes the internal entities named in the content of a document of `inputSize` bytes
// may add, together, before the document is refused (the libxml2 releases we build with do not
// bound it), and the error of a document NAME whose entity named at LINE went beyond.
std::uintmax_t entityExpansionLimit(std::uintmax_t inputSize);
XmlError entityExpansionError(const std::string& name, long line);

}  // namespace ades::xml
