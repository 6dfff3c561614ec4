/*
 * Wraps libxml2's pull reader around a binary std::ifstream so a document is read node by node.
 * readFromStream feeds the parser from the stream, and the structured error handler fills errors_.
 * advance turns a negative result, or collected errors at the end, into an XmlError carrying the
 * first message. The caller loops on read(); on an element it may call readText or finishElement.
 * Both leave the reader on that element's last node, so the next read continues after the element.
 */
#include "reference/xmltompc80col_reader.hpp"

#include <cerrno>
#include <cstring>
#include <new>

#include <libxml/entities.h>

#include "reference/xmlutility_handles.hpp"

namespace ades {
namespace {

// The options of readXML: no network, no entity substitution, no DTD loading.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

// Returns the count actually read, which is 0 at end of file, where read only sets failbit; only a
// bad stream gives -1, the reader's error signal.
int readFromStream(void* stream, char* buffer, int length) {
    auto* input = static_cast<std::ifstream*>(stream);
    input->read(buffer, length);
    if (input->bad()) {
        return -1;
    }
    return static_cast<int>(input->gcount());
}

// A null pointer from libxml2 becomes an empty view.
std::string_view view(const xmlChar* text) {
    return text == nullptr ? std::string_view{} : std::string_view(xml::fromXmlChar(text));
}

}  // namespace

XmlPullReader::XmlPullReader(const std::filesystem::path& file) : name_(file.string()) {
    // The error_code overload keeps a failing check from throwing; a directory gets its own
    // message.
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        throw XmlError("cannot read " + name_ + ": it is a directory");
    }
    input_.open(file, std::ios::binary);
    if (!input_) {
        throw XmlError("cannot read " + name_ + ": " + std::strerror(errno));
    }
    // The reader keeps pointers to input_ and errors_; reader_ is declared after them, so it is
    // destroyed first.
    reader_.reset(xmlReaderForIO(&readFromStream, nullptr, &input_, name_.c_str(), nullptr, kParseOptions));
    if (!reader_) {
        throw std::bad_alloc();
    }
    xmlTextReaderSetStructuredErrorHandler(reader_.get(), &xml::ErrorCollector::receiveStructured, &errors_);
}

bool XmlPullReader::advance(int result) {
    // xmlTextReaderRead gives 1 for a node, 0 at the end and -1 on error; reaching the end with
    // collected errors still fails.
    if (result < 0 || (result == 0 && errors_.hasErrors())) {
        // The first problem is the one to fix; later ones often follow from it.
        throw XmlError(errors_.hasErrors() ? errors_.errors().front() : name_ + " is not well-formed XML");
    }
    return result == 1;
}

bool XmlPullReader::read() { return advance(xmlTextReaderRead(reader_.get())); }

void XmlPullReader::finishElement() {
    // An empty element has no end node, so the reader already stands on its last node.
    if (isEmptyElement()) {
        return;
    }
    const int elementDepth = depth();
    // Reads until the end tag at the element's own depth, skipping all nested content.
    while (read() && !(isEndElement() && depth() == elementDepth)) {
    }
}

void XmlPullReader::readToEnd() {
    while (read()) {
    }
}

bool XmlPullReader::isElement() const noexcept {
    return xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_ELEMENT;
}

bool XmlPullReader::isEndElement() const noexcept {
    return xmlTextReaderNodeType(reader_.get()) == XML_READER_TYPE_END_ELEMENT;
}

bool XmlPullReader::isEmptyElement() const noexcept { return xmlTextReaderIsEmptyElement(reader_.get()) == 1; }

int XmlPullReader::depth() const noexcept { return xmlTextReaderDepth(reader_.get()); }

// Clark notation: namespace "urn:x" with local name "obs" gives "{urn:x}obs"; the reserve covers
// both braces.
std::string XmlPullReader::tag() const {
    const std::string_view uri = view(xmlTextReaderConstNamespaceUri(reader_.get()));
    const std::string_view local = view(xmlTextReaderConstLocalName(reader_.get()));
    if (uri.empty()) {
        return std::string(local);
    }
    std::string tag;
    tag.reserve(uri.size() + local.size() + 2);
    tag += '{';
    tag += uri;
    tag += '}';
    tag += local;
    return tag;
}

void XmlPullReader::appendEntityText(std::string& text, bool& found) const {
    xmlNode* const node = xmlTextReaderCurrentNode(reader_.get());
    if (node == nullptr) {
        return;
    }
    // Only internal general entities are expanded; any other reference adds nothing and leaves
    // found unchanged.
    const xmlEntity* entity = xmlGetDocEntity(node->doc, node->name);
    if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY) {
        const xml::XmlCharPtr content(xmlNodeGetContent(node));
        found = true;
        if (content) {
            text += xml::fromXmlChar(content.get());
        }
    }
}

std::optional<std::string> XmlPullReader::readText() {
    if (isEmptyElement()) {
        return std::nullopt;
    }
    const int elementDepth = depth();
    std::string text;
    bool found = false;
    // found tells "<a></a>", which gives nothing, from "<a> </a>", which gives " ".
    bool beforeFirstChild = true;
    while (read()) {
        const int type = xmlTextReaderNodeType(reader_.get());
        const int nodeDepth = depth();
        if (type == XML_READER_TYPE_END_ELEMENT && nodeDepth == elementDepth) {
            break;
        }
        // Only nodes directly inside the element and before its first child element count, so
        // "<a>x<b>y</b>z</a>" gives "x"; the loop still runs on to the end tag.
        if (!beforeFirstChild || nodeDepth != elementDepth + 1) {
            continue;
        }
        switch (type) {
            case XML_READER_TYPE_ELEMENT:
                beforeFirstChild = false;
                break;
            case XML_READER_TYPE_TEXT:
            case XML_READER_TYPE_CDATA:
            case XML_READER_TYPE_WHITESPACE:
            case XML_READER_TYPE_SIGNIFICANT_WHITESPACE:
                found = true;
                text += view(xmlTextReaderConstValue(reader_.get()));
                break;
            case XML_READER_TYPE_ENTITY_REFERENCE:
                appendEntityText(text, found);
                break;
            default:
                break;
        }
    }
    return found ? std::optional<std::string>(std::move(text)) : std::nullopt;
}

}  // namespace ades
