/*
 * Wraps libxml2's text reader to walk an XML file element by element, feeding it from an
 * std::ifstream through a callback and collecting parser errors. advance is the single stepping
 * point and turns any collected error into an XmlError through fail; moveToRoot, nextChild and
 * finish step through it. onUnvisitedChild_ records that the current child was handed out without
 * being descended into, so the next step skips its subtree. leadingText and qualifiedTag work on
 * expanded subtrees.
 */
#include "reference/xmltopsv_reader.hpp"

#include <cerrno>
#include <cstring>

#include <libxml/entities.h>

#include "reference/xmlutility_handles.hpp"

namespace ades {
namespace {

using xml::fromXmlChar;

// NONET forbids network access; BIG_LINES keeps line numbers right past 65535.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

// libxml2 input callback: returns the bytes read, 0 at end of file, and -1 once the stream has
// failed; a short final read is not an error.
int readFromStream(void* stream, char* buffer, int length) {
    auto* input = static_cast<std::ifstream*>(stream);
    input->read(buffer, length);
    if (input->bad()) {
        return -1;
    }
    return static_cast<int>(input->gcount());
}

void onReaderError(void* collector, xmlError* error) {
    xml::ErrorCollector::receiveStructured(collector, error);
}

std::string tagOf(const xmlChar* localName, const xmlChar* namespaceUri) {
    std::string tag;
    if (namespaceUri != nullptr) {
        tag += '{';
        tag += fromXmlChar(namespaceUri);
        tag += '}';
    }
    tag += fromXmlChar(localName);
    return tag;
}

}  // namespace

XmlStreamReader::XmlStreamReader(const std::filesystem::path& xmlFile) : name_(xmlFile.string()) {
    std::error_code error;
    // A directory is refused up front with its own message; the error_code overloads keep these
    // queries from throwing, and an unknown size becomes 0.
    if (std::filesystem::is_directory(xmlFile, error)) {
        throw XmlError("cannot read " + name_ + ": it is a directory");
    }
    input_.open(xmlFile, std::ios::binary);
    if (!input_) {
        throw XmlError("cannot read " + name_ + ": " + std::strerror(errno));
    }
    const std::uintmax_t size = std::filesystem::file_size(xmlFile, error);
    fileSize_ = error ? 0 : size;
    reader_.reset(xmlReaderForIO(&readFromStream, nullptr, &input_, name_.c_str(), nullptr, kParseOptions));
    if (!reader_) {
        throw XmlError("cannot read " + name_);
    }
    xmlTextReaderSetStructuredErrorHandler(reader_.get(), &onReaderError, &errors_);
}

XmlStreamReader::~XmlStreamReader() = default;

void XmlStreamReader::fail() const {
    // The first problem is the one to fix; later ones often follow from it.
    throw XmlError(errors_.hasErrors() ? errors_.errors().front() : name_ + " is not well-formed XML");
}

bool XmlStreamReader::advance(bool skipSubtree) {
    const int result = skipSubtree ? xmlTextReaderNext(reader_.get()) : xmlTextReaderRead(reader_.get());
    // Result 1 is a node, 0 the end of input, negative an error; the collector is checked as well,
    // so any reported error stops the walk.
    if (result < 0 || errors_.hasErrors()) {
        fail();
    }
    return result == 1;
}

void XmlStreamReader::moveToRoot() {
    // Passes over the prolog, such as comments or a doctype, to the first element; a file without
    // one fails.
    while (advance(false)) {
        if (xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_ELEMENT) {
            onUnvisitedChild_ = false;
            return;
        }
    }
    fail();
}

bool XmlStreamReader::nextChild(int parentDepth) {
    xmlTextReader* reader = reader_.get();
    const bool onParent = xmlTextReaderNodeType(reader) == XML_READER_TYPE_ELEMENT &&
                          xmlTextReaderDepth(reader) == parentDepth;
    // The first call, made on the parent itself, clears the flag so the reader descends; an empty
    // parent such as <x/> has no end node, so it ends at once.
    if (onParent) {
        onUnvisitedChild_ = false;
        if (xmlTextReaderIsEmptyElement(reader) == 1) {
            return false;
        }
    }
    for (;;) {
        // A child handed out earlier, expanded or not, is skipped whole with xmlTextReaderNext;
        // otherwise the reader steps into the next node.
        const bool skipSubtree = onUnvisitedChild_;
        onUnvisitedChild_ = false;
        if (!advance(skipSubtree)) {
            fail();  // the file ended inside the parent
        }
        const int type = xmlTextReaderNodeType(reader);
        const int depth = xmlTextReaderDepth(reader);
        if (type == XML_READER_TYPE_ELEMENT && depth == parentDepth + 1) {
            // An empty child has no subtree, so a plain read already moves past it.
            onUnvisitedChild_ = xmlTextReaderIsEmptyElement(reader) != 1;
            return true;
        }
        if (type == XML_READER_TYPE_END_ELEMENT && depth == parentDepth) {
            return false;
        }
    }
}

std::string XmlStreamReader::tag() const {
    return tagOf(xmlTextReaderConstLocalName(reader_.get()), xmlTextReaderConstNamespaceUri(reader_.get()));
}

std::optional<std::string> XmlStreamReader::attribute(const char* name) const {
    const xml::XmlCharPtr value(xmlTextReaderGetAttribute(reader_.get(), xml::toXmlChar(name)));
    if (!value) {
        return std::nullopt;
    }
    return std::string(fromXmlChar(value.get()));
}

const xmlNode* XmlStreamReader::expand() {
    const xmlNode* node = xmlTextReaderExpand(reader_.get());
    if (node == nullptr || errors_.hasErrors()) {
        fail();
    }
    return node;
}

void XmlStreamReader::finish() {
    // Skips a child left unvisited, then reads to the end so trailing content is still checked.
    bool skipSubtree = onUnvisitedChild_;
    onUnvisitedChild_ = false;
    while (advance(skipSubtree)) {
        skipSubtree = false;
    }
}

std::uintmax_t XmlStreamReader::bytesRead() const noexcept {
    const long consumed = xmlTextReaderByteConsumed(reader_.get());
    return consumed > 0 ? static_cast<std::uintmax_t>(consumed) : 0;
}

void leadingText(const xmlNode* element, std::string& text) {
    text.clear();
    // Stops at the first element child; comments and processing instructions add nothing, so
    // "a<!--c-->b" yields "ab".
    for (const xmlNode* node = element->children; node != nullptr && node->type != XML_ELEMENT_NODE;
         node = node->next) {
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && node->content != nullptr) {
            text += fromXmlChar(node->content);
        } else if (node->type == XML_ENTITY_REF_NODE) {
            const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
            // Only internal general entities contribute their replacement text; other references
            // add nothing.
            if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
                const xml::XmlCharPtr content(xmlNodeGetContent(node));
                if (content) {
                    text += fromXmlChar(content.get());
                }
            }
        }
    }
}

std::string qualifiedTag(const xmlNode* node) {
    return tagOf(node->name, node->ns != nullptr ? node->ns->href : nullptr);
}

}  // namespace ades
