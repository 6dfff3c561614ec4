/*
 * Streams an XML document to an output stream as elements are added, so memory does not grow with
 * the document. The text writer sends every piece of output through write(). write() either copies
 * it to the stream or passes it to a converter when the document encoding is not UTF-8.
 * ElementName checks a tag once, so a name that is reused costs nothing more each time it is
 * written. The constructor writes the declaration and opens the root. add, addPush, pop and
 * addPopPush only act on the top element. finish must come last: after it, every operation throws
 * std::logic_error.
 */
#include "reference/psvtoxml/psvtoxml_writer.hpp"

#include <algorithm>
#include <stdexcept>

#include <libxml/encoding.h>

#include "reference/AdesError.hpp"
#include "reference/xmlutility/xmlutility_charset.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"

namespace ades {
namespace {

// Accepts only a letter followed by letters, digits, '.', '_' or '-'. For example, "ISO-8859-1"
// passes, while "8859" and "" fail, so the library is never asked to look up such names.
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
    // A handler the library reports as "UTF-8" is closed and null is returned instead, so the
    // constructor writes that text to the stream without a converter.
    if (std::string_view(encoder->name) == "UTF-8") {
        xmlCharEncCloseFunc(encoder);
        return nullptr;
    }
    return encoder;
}

// Throws XmlError for a text XML cannot carry. Printable ASCII, the common case, needs no
// closer look.
void checkText(std::string_view text) {
    // Bytes 0x20 to 0x7E, plus tab, LF and CR, need no further check. UTF-8 "é" has bytes of 0x80
    // or above, so that text goes to xml::checkText.
    const bool printableAscii = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7F) || c == '\t' || c == '\n' || c == '\r';
    });
    if (!printableAscii) {
        xml::checkText(text);
    }
}

}  // namespace

// The namespace test rejects any tag that xml::checkedTag splits into a non-empty namespace URI,
// because this writer only writes plain names.
ElementName::ElementName(std::string_view tag) : tag_(tag) {
    if (!xml::checkedTag(tag).namespaceUri.empty()) {
        throw XmlError("Invalid tag name '" + std::string(tag) + "': a namespace cannot be written here");
    }
}

// writer_ sends its text to write() through `this`, so converter_ must be set before the first
// output. The body does that before it writes the declaration.
XmlStreamStack::XmlStreamStack(std::ostream& out, const std::string& encoding,
                               std::string_view rootTag, const Attributes& rootAttributes)
    : out_(out), writer_([this](std::string_view text) { write(text); }) {
    // UTF-8 goes to the stream as it is; other encodings through the library's converter.
    if (xmlCharEncodingHandler* const encoder = encoderFor(encoding)) {
        // The converter's sink reports the stream state, so a failed stream write comes back to
        // write() as false.
        converter_ = std::make_unique<xml::EncodingConverter>(encoder, [&out](std::string_view bytes) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return static_cast<bool>(out);
        });
    }
    // Attributes can only go in while the root's start tag is still open, so they are written
    // straight after addPush and before any child or text.
    writer_.declaration(encoding);
    addPush(ElementName(rootTag));
    for (const auto& [name, value] : rootAttributes) {
        xml::checkAttributeName(name);
        checkText(value);
        writer_.attribute(name, value);
    }
}

// Every piece of output takes one path, converted or not, and any failure becomes an XmlError.
void XmlStreamStack::write(std::string_view text) {
    const bool written = converter_ ? converter_->write(text)
                                    : static_cast<bool>(out_.write(text.data(), static_cast<std::streamsize>(text.size())));
    if (!written) {
        throw XmlError("cannot write the XML text");
    }
}

// Levels run from 0, the root, to depth() - 1, the top. For example, a depth of 3 gives three
// tags, root first.
std::vector<std::string> XmlStreamStack::openTags() const {
    std::vector<std::string> tags;
    tags.reserve(writer_.depth());
    for (std::size_t level = 0; level < writer_.depth(); ++level) {
        tags.emplace_back(writer_.open_name(level));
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
    // A depth below 2 means only the root is open. The root is closed only by finish().
    if (writer_.depth() < 2) {
        throw AdesError("ElemenStack is too short to pop");
    }
}

void XmlStreamStack::openElement(const ElementName& tag, std::optional<std::string_view> text) {
    requireOpen();
    // An empty text counts as no text, so only the start tag is written and no text node.
    const bool hasText = text && !text->empty();
    if (hasText) {
        // The text is checked before the start tag is written, so a rejected text leaves no
        // half-written element.
        checkText(*text);
    }
    writer_.start(tag.text());
    if (hasText) {
        writer_.text(*text);
    }
}

void XmlStreamStack::add(const ElementName& tag, std::optional<std::string_view> text) {
    openElement(tag, text);
    writer_.end();
}

void XmlStreamStack::addPush(const ElementName& tag, std::optional<std::string_view> text) {
    openElement(tag, text);
}

void XmlStreamStack::pop() {
    requirePoppable();
    writer_.end();
}

void XmlStreamStack::addPopPush(const ElementName& tag, std::optional<std::string_view> text) {
    // pop runs first, so at the root it throws before anything new is written.
    pop();
    addPush(tag, text);
}

void XmlStreamStack::finish() {
    requireOpen();
    // The converter may still hold bytes, so it is flushed after the writer ends the document.
    // finished_ is set only when both steps succeed.
    writer_.finish();
    if (converter_ && !converter_->flush()) {
        throw XmlError("cannot write the XML text");
    }
    finished_ = true;
}

}  // namespace ades
