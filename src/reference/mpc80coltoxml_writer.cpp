/*
 * Builds the indented document text in a pending string and hands it to the output in blocks. add
 * appends one child line. addPush holds back an element's start tag until a child or its closing
 * shows whether the element is empty, and pop or commit close it. Pending text reaches the file
 * either straight through the file stream (UTF-8) or through a libxml2 output buffer that converts
 * it to the chosen encoding. A failure in open or in any write is recorded once and turns every
 * later flush into a discard, and commit throws it instead of moving the file over the
 * destination.
 */
#include "reference/mpc80coltoxml_writer.hpp"

#include <algorithm>
#include <system_error>

#include <libxml/encoding.h>

#include "reference/AdesError.hpp"
#include "reference/xmlutility_errors.hpp"
#include "text/decode.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

// Pending text is handed on once an add brings it to at least 65536 bytes; the other operations
// append only a line each and leave flushing to the next add or to commit.
constexpr std::size_t flushThreshold = std::size_t{1} << 16;

// libxml2's name for the encodings the text layer knows under several names ("latin-1" would
// otherwise reach iconv), nothing for UTF-8, which needs no conversion, and the name itself
// for any other encoding.
std::optional<std::string> libraryEncodingName(const std::string& encoding) {
    // An encoding the text layer does not know passes through unchanged, and
    // xmlFindCharEncodingHandler accepts or rejects it in open.
    const std::optional<vantiro::text::Encoding> known = vantiro::text::encoding_from_name(encoding);
    if (!known) {
        return encoding;
    }
    switch (*known) {
        case vantiro::text::Encoding::Utf8:
            return std::nullopt;
        case vantiro::text::Encoding::Latin1:
            return "ISO-8859-1";
        case vantiro::text::Encoding::Windows1252:
            return "windows-1252";
        case vantiro::text::Encoding::Ascii:
            return "ASCII";
    }
    // Reached only for an enumeration value the switch has no case for; the name is returned as
    // given.
    return encoding;
}

// Character data as libxml2 escapes it in element content.
void appendEscapedText(std::string& out, std::string_view text) {
    // Fast path: text with none of the four characters is appended whole, not character by
    // character.
    const bool plain = std::none_of(text.begin(), text.end(),
                                    [](char c) { return c == '<' || c == '>' || c == '&' || c == '\r'; });
    if (plain) {
        out += text;
        return;
    }
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            // A carriage return becomes a character reference so that a parser's line-end
            // normalization does not turn it into a newline.
            case '\r':
                out += "&#13;";
                break;
            default:
                out += c;
        }
    }
}

// An attribute value as libxml2 escapes it.
void appendEscapedAttribute(std::string& out, std::string_view value) {
    // The value is always written between double quotes, so quotes are escaped too, and tab,
    // newline and carriage return become references because a parser would normalize them to
    // blanks in an attribute value.
    for (const char c : value) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\t':
                out += "&#9;";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

bool isXmlText(std::string_view text) noexcept {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        // Printable ASCII bytes (0x20-0x7F) are always allowed and need no decoding.
        if (byte >= 0x20 && byte < 0x80) {
            ++offset;
            continue;
        }
        const std::size_t start = offset;
        const char32_t c = vantiro::text::next_code_point(text, offset);
        // The characters XML 1.0 allows. A genuine U+FFFD takes three bytes in UTF-8, so a
        // replacement character after a single byte marks a byte that did not decode.
        const bool valid = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                           (c >= 0xE000 && c <= 0xFFFD && !(c == vantiro::text::kReplacementChar && offset - start == 1)) ||
                           (c >= 0x10000 && c <= 0x10FFFF);
        if (!valid) {
            return false;
        }
    }
    return true;
}

// Output callback for xmlOutputBufferCreateIO: `file` is the OutputFile given as context in open,
// and -1 tells libxml2 the write failed.
int StreamingXmlWriter::writeToFile(void* file, const char* buffer, int length) {
    std::ostream& stream = static_cast<vantiro::text::OutputFile*>(file)->stream();
    return stream.write(buffer, length) ? length : -1;
}

// A failure to open is recorded rather than thrown. Every later flush then discards its text, so
// the declaration below and the whole document are dropped. file_ may stay null, and commit
// rethrows before it would be used.
StreamingXmlWriter::StreamingXmlWriter(const std::filesystem::path& destination, const std::string& encoding)
    : destination_(destination) {
    try {
        open(encoding);
    } catch (const std::exception& error) {
        fail(error.what());
    }
    pending_ = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
}

StreamingXmlWriter::~StreamingXmlWriter() {
    // The output buffer writes into file_, so it is released while file_ still exists.
    output_.reset();  // before the file it writes to
}

void StreamingXmlWriter::open(const std::string& encoding) {
    xmlCharEncodingHandler* encoder = nullptr;
    // No name means UTF-8, for which no encoder or output buffer is made.
    if (const std::optional<std::string> name = libraryEncodingName(encoding)) {
        encoder = xmlFindCharEncodingHandler(name->c_str());
        if (encoder == nullptr) {
            throw XmlError("unknown encoding '" + encoding + "'");
        }
    }
    try {
        file_ = std::make_unique<vantiro::text::OutputFile>(destination_);
    } catch (...) {
        // No output buffer has taken the handler yet, so it is released here.
        if (encoder != nullptr) {
            xmlCharEncCloseFunc(encoder);
        }
        throw;
    }
    if (encoder == nullptr) {
        return;  // UTF-8 goes to the file as it is
    }
    // With no close callback the buffer only writes through writeToFile; file_ keeps the file and
    // its ownership.
    output_.reset(xmlOutputBufferCreateIO(&writeToFile, nullptr, file_.get(), encoder));
    if (!output_) {
        if (encoder != nullptr) {
            xmlCharEncCloseFunc(encoder);
        }
        throw std::bad_alloc();
    }
}

void StreamingXmlWriter::fail(const std::string& message) {
    // Only the first message is kept. Clearing pending_ means text queued before or after a
    // failure is never written.
    if (!failure_) {
        failure_ = std::make_exception_ptr(XmlError(message));
    }
    pending_.clear();
}

void StreamingXmlWriter::flush() {
    // After a failure, text is discarded rather than written.
    if (failure_ || pending_.empty()) {
        pending_.clear();
        return;
    }
    // With an encoder, libxml2 converts the text and may keep bytes buffered until commit's
    // xmlOutputBufferFlush. Without one, the bytes go straight to the file stream.
    const bool written =
        output_ ? xmlOutputBufferWrite(output_.get(), static_cast<int>(pending_.size()), pending_.data()) >= 0
                : static_cast<bool>(file_->stream().write(pending_.data(), static_cast<std::streamsize>(pending_.size())));
    if (!written) {
        fail("cannot write " + destination_.string());
    }
    pending_.clear();
}

// Two blanks per level; the root's lines are at level 0.
void StreamingXmlWriter::indent(std::size_t level) { pending_.append(2 * level, ' '); }

// Writes the held-back start tag of the innermost open element, once only. Its indentation is the
// depth minus one, so the root starts in the first column.
void StreamingXmlWriter::writeStartOfParent() {
    OpenElement& parent = open_.back();
    if (parent.startWritten) {
        return;
    }
    indent(open_.size() - 1);
    pending_ += '<';
    pending_ += parent.tag;
    for (const auto& [name, value] : parent.attributes) {
        pending_ += ' ';
        pending_ += name;
        pending_ += "=\"";
        appendEscapedAttribute(pending_, value);
        pending_ += '"';
    }
    // The start tag ends with a line break because its content follows on later lines. closeTop
    // turns it into an empty-element tag if no child follows.
    pending_ += ">\n";
    parent.startWritten = true;
}

void StreamingXmlWriter::add(std::string_view tag, std::optional<std::string_view> text) {
    // Adding before the root has been pushed is an error.
    if (open_.empty()) {
        throw AdesError("zero ElementStack in add");
    }
    // The parent's start tag must come before its first child.
    writeStartOfParent();
    // A child is one level deeper than its parent: with only the root open, it gets two blanks.
    indent(open_.size());
    pending_ += '<';
    pending_ += tag;
    if (text && !text->empty()) {
        pending_ += '>';
        appendEscapedText(pending_, *text);
        pending_ += "</";
        pending_ += tag;
        pending_ += ">\n";
    } else {
        pending_ += "/>\n";
    }
    if (pending_.size() >= flushThreshold) {
        flush();
    }
}

void StreamingXmlWriter::addPush(std::string_view tag, const Attributes& attributes) {
    // With no element open this pushes the root, which has no parent start tag to write.
    if (!open_.empty()) {
        writeStartOfParent();
    }
    // The new element's start tag is not written yet; the first child or its closing writes it.
    open_.push_back({std::string(tag), attributes, false});
}

void StreamingXmlWriter::pop() {
    // Keeps the root open; only commit closes it.
    if (open_.size() <= 1) {
        throw AdesError("ElemenStack is too short to pop");
    }
    closeTop();
}

void StreamingXmlWriter::closeTop() {
    const OpenElement& top = open_.back();
    // An element that had a child ends with a closing tag at the indentation of its start tag.
    if (top.startWritten) {
        indent(open_.size() - 1);
        pending_ += "</";
        pending_ += top.tag;
        pending_ += ">\n";
    } else {
        // A childless element is written now with its attributes, as an empty-element tag.
        writeStartOfParent();
        pending_.resize(pending_.size() - 2);  // "<tag>\n" becomes "<tag/>\n"
        pending_ += "/>\n";
    }
    open_.pop_back();
}

void StreamingXmlWriter::addPopPush(std::string_view tag) {
    // pop throws before anything is pushed when only the root is open. The new element gets no
    // attributes.
    pop();
    addPush(tag);
}

void StreamingXmlWriter::commit() {
    // Closes every element, the root last, so the document ends with the root's closing tag.
    // Afterwards depth() is 0 and add throws.
    while (!open_.empty()) {
        closeTop();
    }
    flush();
    // Pushes out the bytes the encoding buffer still holds; this is skipped after a failure.
    if (!failure_ && output_ && xmlOutputBufferFlush(output_.get()) < 0) {
        fail("cannot write " + destination_.string());
    }
    // Released before the file is committed or the failure is thrown, because it writes into
    // file_.
    output_.reset();
    // With a failure the destination is not replaced.
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    file_->commit();
}

}  // namespace ades
