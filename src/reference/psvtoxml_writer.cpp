/*
 * Streams an indented XML document to a std::ostream through the library's text writer. An output
 * buffer calls writeToStream and converts through the encoding handler whenever the encoding is
 * not UTF-8. The constructor writes the declaration itself, hands the buffer to the text writer,
 * switches on two-space indentation and opens the root. Tags pass through checkName, which caches
 * names that passed and leaves each one in scratch_ as a NUL-terminated string for the library
 * call. openTags_ tracks the open elements, so pop refuses to close the root. finish ends and
 * flushes the document and must come last.
 */
#include "reference/psvtoxml_writer.hpp"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "reference/AdesError.hpp"
#include "reference/xmlutility_charset.hpp"
#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"

namespace ades {
namespace {

// This is the output buffer's write callback. It returns the byte count on success and -1 once the
// stream has failed, which the library takes as an error.
int writeToStream(void* stream, const char* buffer, int length) {
    auto* out = static_cast<std::ostream*>(stream);
    out->write(buffer, length);
    return *out ? length : -1;
}

// Only a letter followed by letters, digits, '.', '_' or '-' is looked up. For example,
// "ISO-8859-1" passes and "8859" does not.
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
    // A handler named "UTF-8" is closed and null is returned, so the output buffer writes bytes
    // without conversion.
    if (std::string_view(encoder->name) == "UTF-8") {
        xmlCharEncCloseFunc(encoder);
        return nullptr;
    }
    return encoder;
}

// The library's writer calls return a negative value on failure. `what` names the step in the
// message.
void check(int result, const char* what) {
    if (result < 0) {
        throw XmlError(std::string("cannot write the XML text: ") + what + " failed");
    }
}

}  // namespace

XmlStreamStack::XmlStreamStack(std::ostream& out, const std::string& encoding,
                               std::string_view rootTag, const Attributes& rootAttributes) {
    // No close callback is given, so closing the buffer leaves `out` open. The handler from
    // encoderFor, null for UTF-8, converts everything written.
    xmlOutputBuffer* buffer =
        xmlOutputBufferCreateIO(&writeToStream, nullptr, &out, encoderFor(encoding));
    if (buffer == nullptr) {
        throw std::bad_alloc();
    }
    // The declaration names the encoding exactly as given, so it is written here rather than
    // by the text writer, which would write the library's name for it.
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
    // No writer owns the buffer yet, so the buffer is closed here before throwing.
    if (xmlOutputBufferWriteString(buffer, declaration.c_str()) < 0) {
        xmlOutputBufferClose(buffer);
        throw XmlError("cannot write the XML text in encoding '" + encoding + "'");
    }
    writer_.reset(xmlNewTextWriter(buffer));  // owns the buffer from here on
    if (!writer_) {
        // If xmlNewTextWriter fails it has not taken the buffer, so the buffer is still closed
        // here.
        xmlOutputBufferClose(buffer);
        throw std::bad_alloc();
    }
    check(xmlTextWriterSetIndent(writer_.get(), 1), "indenting");
    check(xmlTextWriterSetIndentString(writer_.get(), xml::toXmlChar("  ")), "indenting");
    // The root goes through addPush so it is recorded in openTags_, where requirePoppable counts
    // it.
    addPush(rootTag);
    for (const auto& [name, value] : rootAttributes) {
        xml::checkAttributeName(name);
        // The attributes follow the root's start tag while it is still open. Names and values are
        // checked before each one is written.
        xml::checkText(value);
        check(xmlTextWriterWriteAttribute(writer_.get(), xml::toXmlChar(name.c_str()),
                                          xml::toXmlChar(value.c_str())),
              "an attribute");
    }
}

void XmlStreamStack::checkName(std::string_view tag) {
    // scratch_ is filled even when the tag is cached, because startElement reads the tag from it.
    // A tag used 100,000 times goes through checkedTag only once.
    scratch_.assign(tag);
    if (checkedTags_.count(scratch_) != 0) {
        return;
    }
    const xml::SplitTag split = xml::checkedTag(tag);
    if (!split.namespaceUri.empty()) {
        throw XmlError("Invalid tag name '" + scratch_ + "': a namespace cannot be written here");
    }
    checkedTags_.insert(scratch_);
}

void XmlStreamStack::requireOpen() const {
    if (finished_) {
        throw std::logic_error("XmlStreamStack: the document is already finished");
    }
}

void XmlStreamStack::requirePoppable() const {
    requireOpen();
    if (openTags_.size() < 2) {
        throw AdesError("ElemenStack is too short to pop");
    }
}

void XmlStreamStack::startElement(std::string_view tag, std::optional<std::string_view> text) {
    requireOpen();
    checkName(tag);
    // The text is checked before the start tag is written, so a rejected text writes nothing.
    if (text && !text->empty()) {
        xml::checkText(*text);
    }
    // This must run before scratch_ is overwritten with the text below, since scratch_ still holds
    // the tag here.
    check(xmlTextWriterStartElement(writer_.get(), xml::toXmlChar(scratch_.c_str())),
          "an element");
    if (text && !text->empty()) {
        // A string_view need not end in NUL, so the text is copied into scratch_ for the library
        // call.
        scratch_.assign(*text);
        check(xmlTextWriterWriteString(writer_.get(), xml::toXmlChar(scratch_.c_str())), "a text");
    }
}

void XmlStreamStack::endElement() {
    check(xmlTextWriterEndElement(writer_.get()), "an end tag");
}

void XmlStreamStack::add(std::string_view tag, std::optional<std::string_view> text) {
    startElement(tag, text);
    endElement();
}

void XmlStreamStack::addPush(std::string_view tag, std::optional<std::string_view> text) {
    startElement(tag, text);
    // The tag is recorded only after the start tag and text were written, so a throw leaves
    // openTags_ matching the output.
    openTags_.emplace_back(tag);
}

void XmlStreamStack::pop() {
    requirePoppable();
    endElement();
    openTags_.pop_back();
}

void XmlStreamStack::addPopPush(std::string_view tag, std::optional<std::string_view> text) {
    pop();
    addPush(tag, text);
}

void XmlStreamStack::finish() {
    requireOpen();
    // Ending the document closes every open element. Flushing then pushes the buffered output
    // through writeToStream into the stream.
    check(xmlTextWriterEndDocument(writer_.get()), "the end of the document");
    check(xmlTextWriterFlush(writer_.get()), "flushing");
    finished_ = true;
}

}  // namespace ades
