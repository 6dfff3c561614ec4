#pragma once
// Reading an XML file as a stream of elements, so that memory does not grow with the file: the
// reader walks the children of an element one at a time, and hands out a child's whole subtree
// when asked (valid until the reader moves on). Comments, processing instructions and character
// data between the children are passed over. Inputs are parsed as by readXML: no network, no
// external entities, no DTD loading.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <libxml/tree.h>
#include <libxml/xmlreader.h>

#include "reference/xmlutility_errors.hpp"

namespace ades {

class XmlStreamReader {
public:
    // Opens `xmlFile`. Throws XmlError when it cannot be read.
    explicit XmlStreamReader(const std::filesystem::path& xmlFile);
    ~XmlStreamReader();
    XmlStreamReader(const XmlStreamReader&) = delete;
    XmlStreamReader& operator=(const XmlStreamReader&) = delete;

    // Moves to the root element. Throws XmlError when the file is not well-formed up to there
    // or has no root element.
    void moveToRoot();

    // Moves to the next child element of the element at `parentDepth` (the root is at depth 0)
    // and returns true; false once that element ends. The first call for a parent must be made
    // on the parent itself. Throws XmlError when the file is not well-formed.
    bool nextChild(int parentDepth);

    // The current element's tag, "{namespace URI}local name" for a namespaced element.
    std::string tag() const;
    std::optional<std::string> attribute(const char* name) const;
    // The current element with its whole subtree, valid until the reader moves on.
    const xmlNode* expand();

    // Reads the rest of the file. Throws XmlError when it is not well-formed.
    void finish();

    std::uintmax_t bytesRead() const noexcept;
    std::uintmax_t fileSize() const noexcept { return fileSize_; }

private:
    struct ReaderDeleter {
        void operator()(xmlTextReader* reader) const noexcept { xmlFreeTextReader(reader); }
    };

    // Moves to the next node (past the current element's subtree when `skipSubtree`).
    bool advance(bool skipSubtree);
    [[noreturn]] void fail() const;

    std::string name_;
    std::ifstream input_;
    std::uintmax_t fileSize_ = 0;
    xml::ErrorCollector errors_;
    std::unique_ptr<xmlTextReader, ReaderDeleter> reader_;
    // The current node is a child element that nextChild returned and nobody descended into.
    bool onUnvisitedChild_ = false;
};

// Stores in `text` the character data of `element` before its first child element, as
// readXML's elements give it (internal entities expanded).
void leadingText(const xmlNode* element, std::string& text);

// The tag of a node, "{namespace URI}local name" for a namespaced one.
std::string qualifiedTag(const xmlNode* node);

}  // namespace ades
