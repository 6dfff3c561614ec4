#include "reference/psvtoxml/psvtoxml_writer.hpp"

#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>

#include <libxml/encoding.h>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"

namespace ades {
namespace {

constexpr std::size_t kFlushSize = std::size_t{1} << 16;

int writeToStream(void* stream, const char* buffer, int length) {
    auto* out = static_cast<std::ostream*>(stream);
    out->write(buffer, length);
    return *out ? length : -1;
}

bool isEncodingName(std::string_view name) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return !name.empty() && letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [&](char c) {
               return letter(c) || digit(c) || c == '.' || c == '_' || c == '-';
           });
}

// The converter from UTF-8 into `encoding`; none for UTF-8 itself. Throws XmlError for a name
// that is no encoding name or that the library does not know.
xmlCharEncodingHandler* encoderFor(const std::string& encoding) {
    xmlCharEncodingHandler* encoder =
        isEncodingName(encoding) ? xmlFindCharEncodingHandler(encoding.c_str()) : nullptr;
    if (encoder == nullptr) {
        throw XmlError("unknown encoding '" + encoding + "'");
    }
    if (std::string_view(encoder->name) == "UTF-8") {
        xmlCharEncCloseFunc(encoder);
        return nullptr;
    }
    return encoder;
}

// Escapes as the tree serialiser does: "&", "<" and ">" always, CR as a character reference,
// and in attribute values also quotes, tabs and line feeds.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
    const auto isSpecial = [attribute](char c) {
        return c == '&' || c == '<' || c == '>' || c == '\r' ||
               (attribute && (c == '"' || c == '\n' || c == '\t'));
    };
    auto start = text.begin();
    for (auto special = std::find_if(start, text.end(), isSpecial); special != text.end();
         special = std::find_if(start, text.end(), isSpecial)) {
        out.append(start, special);
        switch (*special) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\r': out += "&#13;"; break;
        case '"': out += "&quot;"; break;
        case '\n': out += "&#10;"; break;
        case '\t': out += "&#9;"; break;
        default: break;
        }
        start = special + 1;
    }
    out.append(start, text.end());
}

// Throws XmlError for a text XML cannot carry. Printable ASCII, the common case, needs no
// closer look.
void checkText(std::string_view text) {
    const bool printableAscii = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7F) || c == '\t' || c == '\n' || c == '\r';
    });
    if (!printableAscii) {
        xml::checkText(text);
    }
}

}  // namespace

ElementName::ElementName(std::string_view tag) : tag_(tag) {
    if (!xml::checkedTag(tag).namespaceUri.empty()) {
        throw XmlError("Invalid tag name '" + std::string(tag) + "': a namespace cannot be written here");
    }
}

XmlStreamStack::XmlStreamStack(std::ostream& out, const std::string& encoding,
                               std::string_view rootTag, const Attributes& rootAttributes)
    : out_(out) {
    // UTF-8 goes to the stream as it is; other encodings through the library's converter.
    if (xmlCharEncodingHandler* const encoder = encoderFor(encoding)) {
        converter_.reset(xmlOutputBufferCreateIO(&writeToStream, nullptr, &out, encoder));
        if (!converter_) {
            xmlCharEncCloseFunc(encoder);
            throw std::bad_alloc();
        }
    }
    pending_.reserve(kFlushSize + 4096);
    pending_ += "<?xml version=\"1.0\" encoding=\"";
    pending_ += encoding;
    pending_ += "\"?>\n";
    addPush(ElementName(rootTag));
    for (const auto& [name, value] : rootAttributes) {
        xml::checkAttributeName(name);
        checkText(value);
        pending_ += ' ';
        pending_ += name;
        pending_ += "=\"";
        appendEscaped(pending_, value, true);
        pending_ += '"';
    }
}

std::vector<std::string> XmlStreamStack::openTags() const {
    std::vector<std::string> tags;
    tags.reserve(open_.size());
    for (const OpenElement& element : open_) {
        tags.push_back(element.tag);
    }
    return tags;
}

void XmlStreamStack::requireOpen() const {
    if (finished_) {
        throw std::logic_error("XmlStreamStack: the document is already finished");
    }
}

void XmlStreamStack::requirePoppable() const {
    requireOpen();
    if (open_.size() < 2) {
        throw AdesError("ElemenStack is too short to pop");
    }
}

void XmlStreamStack::writeIndent(std::size_t level) {
    pending_.append(2 * level, ' ');
}

void XmlStreamStack::openElement(const ElementName& tag, std::optional<std::string_view> text) {
    requireOpen();
    const bool hasText = text && !text->empty();
    if (hasText) {
        checkText(*text);
    }
    bool indented = true;
    if (!open_.empty()) {
        OpenElement& parent = open_.back();
        if (parent.startTagOpen) {
            pending_ += parent.indentChildren ? ">\n" : ">";
            parent.startTagOpen = false;
        }
        parent.hasContent = true;
        indented = parent.indentChildren;
    }
    if (indented) {
        writeIndent(open_.size());
    }
    pending_ += '<';
    pending_ += tag.text();
    if (hasText) {
        pending_ += '>';
        appendEscaped(pending_, *text, false);
    }
    open_.push_back({std::string(tag.text()), !hasText, hasText, indented && !hasText});
}

void XmlStreamStack::closeElement() {
    const OpenElement element = std::move(open_.back());
    open_.pop_back();
    if (element.startTagOpen) {
        pending_ += "/>";
    } else {
        if (element.indentChildren) {
            writeIndent(open_.size());
        }
        pending_ += "</";
        pending_ += element.tag;
        pending_ += '>';
    }
    if (open_.empty() || open_.back().indentChildren) {
        pending_ += '\n';
    }
    flushIfFull();
}

void XmlStreamStack::add(const ElementName& tag, std::optional<std::string_view> text) {
    openElement(tag, text);
    closeElement();
}

void XmlStreamStack::addPush(const ElementName& tag, std::optional<std::string_view> text) {
    openElement(tag, text);
}

void XmlStreamStack::pop() {
    requirePoppable();
    closeElement();
}

void XmlStreamStack::addPopPush(const ElementName& tag, std::optional<std::string_view> text) {
    pop();
    addPush(tag, text);
}

void XmlStreamStack::flushIfFull() {
    if (pending_.size() >= kFlushSize) {
        flush();
    }
}

void XmlStreamStack::flush() {
    if (!converter_) {
        if (!out_.write(pending_.data(), static_cast<std::streamsize>(pending_.size()))) {
            throw XmlError("cannot write the XML text");
        }
        pending_.clear();
        return;
    }
    constexpr std::size_t largestWrite = INT_MAX / 2;
    for (std::size_t done = 0; done < pending_.size(); done += largestWrite) {
        const std::size_t length = std::min(largestWrite, pending_.size() - done);
        if (xmlOutputBufferWrite(converter_.get(), static_cast<int>(length), pending_.data() + done) < 0) {
            throw XmlError("cannot write the XML text");
        }
    }
    pending_.clear();
}

void XmlStreamStack::finish() {
    requireOpen();
    while (!open_.empty()) {
        closeElement();
    }
    flush();
    if (converter_ && xmlOutputBufferFlush(converter_.get()) < 0) {
        throw XmlError("cannot write the XML text");
    }
    finished_ = true;
}

}  // namespace ades
