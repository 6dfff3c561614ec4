#include "reference/json/xmltojson_reader.hpp"

#include <new>

#include "reference/xmlutility/xmlutility_read.hpp"

namespace ades {
namespace {

using vantiro::text::Encoding;

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_BIG_LINES | XML_PARSE_IGNORE_ENC;

}  // namespace

DecodedXmlReader::DecodedXmlReader(const std::filesystem::path& file, Encoding encoding)
    : file_(file), encoding_(encoding), name_(file.string()), input_(file, encoding) {
    reader_ = xmlReaderForIO(&DecodedXmlReader::readDecoded, nullptr, &input_, name_.c_str(), nullptr, kParseOptions);
    if (reader_ == nullptr) throw std::bad_alloc();
    xmlTextReaderSetStructuredErrorHandler(reader_, &xml::ErrorCollector::receiveStructured, &errors_);
}

DecodedXmlReader::~DecodedXmlReader() { xmlFreeTextReader(reader_); }

int DecodedXmlReader::readDecoded(void* input, char* buffer, int length) {
    auto& stream = *static_cast<DecodedInputFile*>(input);
    stream.read(buffer, length);
    return stream.bad() ? -1 : static_cast<int>(stream.gcount());
}

bool DecodedXmlReader::checked(int outcome) {
    if (errors_.hasErrors()) {
        // The first problem is the one to fix; later ones often follow from it. The message is the
        // one reading the whole file gives, which tells a file cut short as such.
        DecodedInputFile again(file_, encoding_);
        xml::throwFirstProblem(&DecodedXmlReader::readDecoded, &again, name_, true);
        throw XmlError(errors_.errors().front());
    }
    if (outcome < 0) throw XmlError(name_ + " is not well-formed XML");
    return outcome == 1;
}

bool DecodedXmlReader::read() { return checked(xmlTextReaderRead(reader_)); }

bool DecodedXmlReader::skip() { return checked(xmlTextReaderNext(reader_)); }

const xmlNode* DecodedXmlReader::expand() {
    const xmlNode* const expanded = xmlTextReaderExpand(reader_);
    checked(expanded == nullptr ? -1 : 1);
    return expanded;
}

}  // namespace ades
