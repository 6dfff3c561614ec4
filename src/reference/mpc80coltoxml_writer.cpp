#include "reference/mpc80coltoxml_writer.hpp"

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include <libxml/encoding.h>

#include "reference/AdesError.hpp"
#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"
#include "text/decode.hpp"

namespace ades {
namespace {

int keepFileOpen(void* /*context*/) { return 0; }

// libxml2's name for the encodings the text layer knows under several names ("latin-1" would
// otherwise reach iconv), nothing for UTF-8, which needs no conversion, and the name itself
// for any other encoding.
std::optional<std::string> libraryEncodingName(const std::string& encoding) {
    using vantiro::text::Encoding;
    switch (vantiro::text::encoding_from_name(encoding).value_or(static_cast<Encoding>(-1))) {
        case Encoding::Utf8:
            return std::nullopt;
        case Encoding::Latin1:
            return "ISO-8859-1";
        case Encoding::Windows1252:
            return "windows-1252";
        case Encoding::Ascii:
            return "ASCII";
    }
    return encoding;
}

std::filesystem::path temporaryBeside(const std::filesystem::path& destination, unsigned number) {
    std::filesystem::path temporary = destination;
    temporary += ".partial-" + std::to_string(number);
    return temporary;
}

}  // namespace

int StreamingXmlWriter::writeToFile(void* context, const char* buffer, int length) {
    auto* sink = static_cast<FileSink*>(context);
    if (std::fwrite(buffer, 1, static_cast<std::size_t>(length), sink->file) != static_cast<std::size_t>(length)) {
        sink->error = errno;
        return -1;
    }
    return length;
}

StreamingXmlWriter::StreamingXmlWriter(const std::filesystem::path& destination, const std::string& encoding)
    : destination_(destination) {
    try {
        open(encoding);
    } catch (const std::exception& error) {
        fail(error.what());
    }
}

StreamingXmlWriter::~StreamingXmlWriter() {
    writer_.reset();
    file_.reset();
    if (!committed_ && !temporary_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temporary_, ignored);
    }
}

void StreamingXmlWriter::open(const std::string& encoding) {
    xmlCharEncodingHandler* encoder = nullptr;
    if (const std::optional<std::string> name = libraryEncodingName(encoding)) {
        encoder = xmlFindCharEncodingHandler(name->c_str());
        if (encoder == nullptr) {
            throw XmlError("unknown encoding '" + encoding + "'");
        }
    }
    std::random_device seed;
    for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
        temporary_ = temporaryBeside(destination_, seed());
        errno = 0;
        file_.reset(std::fopen(temporary_.c_str(), "wbx"));  // never an existing file
        if (!file_ && errno != EEXIST) {
            break;
        }
    }
    if (!file_) {
        const std::string reason = std::strerror(errno);
        temporary_.clear();
        if (encoder != nullptr) {
            xmlCharEncCloseFunc(encoder);
        }
        throw XmlError("cannot write " + destination_.string() + ": " + reason);
    }
    sink_.file = file_.get();
    xml::OutputBufferPtr output(
        xmlOutputBufferCreateIO(&writeToFile, &keepFileOpen, &sink_, encoder));
    if (!output) {
        if (encoder != nullptr) {
            xmlCharEncCloseFunc(encoder);
        }
        throw std::bad_alloc();
    }
    writer_.reset(xmlNewTextWriter(output.get()));
    if (!writer_) {
        throw std::bad_alloc();
    }
    output.release();  // the text writer owns it now
    xmlTextWriterSetIndent(writer_.get(), 1);
    xmlTextWriterSetIndentString(writer_.get(), xml::toXmlChar("  "));
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n";
    check(xmlTextWriterWriteRaw(writer_.get(), xml::toXmlChar(declaration.c_str())));
}

void StreamingXmlWriter::fail(const std::string& message) {
    if (!failure_) {
        failure_ = std::make_exception_ptr(XmlError(message));
    }
}

void StreamingXmlWriter::check(int result) {
    if (result < 0) {
        fail("cannot write " + destination_.string() + ": " +
             (sink_.error != 0 ? std::strerror(sink_.error) : "the XML writer failed"));
    }
}

void StreamingXmlWriter::add(std::string_view tag, std::optional<std::string_view> text) {
    if (openElements_ == 0) {
        throw AdesError("zero ElementStack in add");
    }
    if (!writing()) {
        return;
    }
    const std::string name(tag);
    check(xmlTextWriterStartElement(writer_.get(), xml::toXmlChar(name.c_str())));
    if (text && !text->empty()) {
        const std::string content(*text);
        check(xmlTextWriterWriteString(writer_.get(), xml::toXmlChar(content.c_str())));
    }
    check(xmlTextWriterEndElement(writer_.get()));
}

void StreamingXmlWriter::addPush(std::string_view tag, const Attributes& attributes) {
    ++openElements_;
    if (!writing()) {
        return;
    }
    const std::string name(tag);
    check(xmlTextWriterStartElement(writer_.get(), xml::toXmlChar(name.c_str())));
    for (const auto& [attribute, value] : attributes) {
        check(xmlTextWriterWriteAttribute(writer_.get(), xml::toXmlChar(attribute.c_str()),
                                          xml::toXmlChar(value.c_str())));
    }
}

void StreamingXmlWriter::pop() {
    if (openElements_ <= 1) {
        throw AdesError("ElemenStack is too short to pop");
    }
    --openElements_;
    if (writing()) {
        check(xmlTextWriterEndElement(writer_.get()));
    }
}

void StreamingXmlWriter::addPopPush(std::string_view tag) {
    pop();
    addPush(tag);
}

void StreamingXmlWriter::commit() {
    if (writing()) {
        check(xmlTextWriterEndDocument(writer_.get()));
        check(xmlTextWriterFlush(writer_.get()));
    }
    writer_.reset();
    if (!failure_ && (std::fflush(file_.get()) != 0 || std::ferror(file_.get()) != 0)) {
        fail("cannot write " + destination_.string() + ": " + std::strerror(errno));
    }
    if (!failure_ && std::fclose(file_.release()) != 0) {
        fail("cannot write " + destination_.string() + ": " + std::strerror(errno));
    }
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    std::error_code error;
    std::filesystem::rename(temporary_, destination_, error);
    if (error) {
        throw XmlError("cannot write " + destination_.string() + ": " + error.message());
    }
    committed_ = true;
}

}  // namespace ades
