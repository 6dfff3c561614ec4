/*
 * Writes the XML document through an inner writer whose text goes to write(). write sends it to an
 * output file, either directly for UTF-8 or through a libxml2 encoding converter. Failures are not
 * thrown as they happen. fail keeps the first one, write then drops further output, and commit
 * rethrows it. An output file that failed is therefore never committed. add and pop need an open
 * element; the root can be closed only by commit.
 */
#include "reference/mpc80coltoxml/mpc80coltoxml_writer.hpp"

#include <system_error>

#include <libxml/encoding.h>

#include "reference/AdesError.hpp"
#include "reference/EncodingNames.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "text/decode.hpp"

namespace ades {
namespace {

// libxml2's name for the encodings the text layer knows under several names ("latin-1" would
// otherwise reach iconv), nothing for UTF-8, which needs no conversion, and the name itself
// for any other encoding.
std::optional<std::string> libraryEncodingName(const std::string& encoding) {
    // A name the text layer does not know goes to libxml2 unchanged.
    const std::optional<vantiro::text::Encoding> known = vantiro::text::encoding_from_name(encoding);
    if (!known) {
        return encoding;
    }
    if (*known == vantiro::text::Encoding::Utf8) {
        return std::nullopt;
    }
    return canonicalEncodingName(encoding);
}

}  // namespace

StreamingXmlWriter::StreamingXmlWriter(const std::filesystem::path& destination, const std::string& encoding)
    : destination_(destination), writer_([this](std::string_view text) { write(text); }) {
    try {
        open(encoding);
    } catch (const std::exception& error) {
        // An open failure is recorded rather than thrown, so the constructor completes. Later
        // writes are dropped and commit throws the failure.
        fail(error.what());
    }
    // The declaration carries the encoding name as given, not the libxml2 name.
    writer_.declaration(encoding);
}

StreamingXmlWriter::~StreamingXmlWriter() = default;

void StreamingXmlWriter::open(const std::string& encoding) {
    xmlCharEncodingHandler* encoder = nullptr;
    if (const std::optional<std::string> name = libraryEncodingName(encoding)) {
        encoder = xmlFindCharEncodingHandler(name->c_str());
        if (encoder == nullptr) {
            throw XmlError("unknown encoding '" + encoding + "'");
        }
    }
    try {
        file_ = std::make_unique<vantiro::text::OutputFile>(destination_);
    } catch (...) {
        // The handler is closed here because no converter owns it yet when the file cannot be
        // opened.
        if (encoder != nullptr) {
            xmlCharEncCloseFunc(encoder);
        }
        throw;
    }
    if (encoder == nullptr) {
        return;  // UTF-8 goes to the file as it is
    }
    converter_ = std::make_unique<xml::EncodingConverter>(encoder, [this](std::string_view bytes) {
        return static_cast<bool>(file_->stream().write(bytes.data(), static_cast<std::streamsize>(bytes.size())));
    });
}

void StreamingXmlWriter::fail(const std::string& message) {
    // Only the first failure is kept; later ones add nothing.
    if (!failure_) {
        failure_ = std::make_exception_ptr(XmlError(message));
    }
}

void StreamingXmlWriter::write(std::string_view text) {
    // After a failure all further text is discarded, so file_ is not used when open failed.
    if (failure_) {
        return;
    }
    const bool written =
        converter_ ? converter_->write(text)
                   : static_cast<bool>(file_->stream().write(text.data(), static_cast<std::streamsize>(text.size())));
    if (!written) {
        fail("cannot write " + destination_.string());
    }
}

void StreamingXmlWriter::add(std::string_view tag, std::optional<std::string_view> text) {
    // A child can only be added inside an open element, such as the root.
    if (writer_.depth() == 0) {
        throw AdesError("zero ElementStack in add");
    }
    writer_.element(tag, text.value_or(std::string_view()));
}

void StreamingXmlWriter::addPush(std::string_view tag, const Attributes& attributes) {
    writer_.start(tag);
    for (const auto& [name, value] : attributes) {
        writer_.attribute(name, value);
    }
}

void StreamingXmlWriter::pop() {
    // Depth 1 is the root, which only commit closes through finish.
    if (writer_.depth() <= 1) {
        throw AdesError("ElemenStack is too short to pop");
    }
    writer_.end();
}

void StreamingXmlWriter::addPopPush(std::string_view tag) {
    pop();
    addPush(tag);
}

void StreamingXmlWriter::commit() {
    // finish writes the remaining end tags; the converter is then flushed so that buffered bytes
    // reach the file.
    writer_.finish();
    if (!failure_ && converter_ && !converter_->flush()) {
        fail("cannot write " + destination_.string());
    }
    // The converter is dropped before any failure is rethrown.
    converter_.reset();
    if (failure_) {
        std::rethrow_exception(failure_);
    }
    // The file is committed only when no write, flush or open failed.
    file_->commit();
}

}  // namespace ades
