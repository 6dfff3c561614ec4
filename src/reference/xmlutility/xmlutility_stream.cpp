#include "reference/xmlutility/xmlutility_stream.hpp"

#include <fstream>
#include <memory>
#include <new>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"

namespace ades {
namespace {

constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_BIG_LINES;

struct ReaderDeleter {
    void operator()(xmlTextReader* reader) const noexcept { xmlFreeTextReader(reader); }
};
using ReaderPtr = std::unique_ptr<xmlTextReader, ReaderDeleter>;

// The reader sends the parser's and the plugged-in checks' errors to one handler; the domain
// tells them apart.
struct ReadingErrors {
    xml::ErrorCollector wellFormedness;
    xml::ErrorCollector checks;

    static void receive(void* self, xmlError* error) {
        auto* errors = static_cast<ReadingErrors*>(self);
        const bool fromCheck = error != nullptr && (error->domain == XML_FROM_SCHEMASV ||
                                                    error->domain == XML_FROM_SCHEMASP ||
                                                    error->domain == XML_FROM_VALID);
        xml::ErrorCollector::receiveStructured(fromCheck ? &errors->checks : &errors->wellFormedness, error);
    }
};

}  // namespace

CheckMessages readXMLThrough(const std::filesystem::path& xmlFile,
                             const std::function<void(xmlTextReader* reader)>& plugIn) {
    const std::string name = xmlFile.string();
    std::ifstream input = xml::openForParsing(xmlFile);
    const ReaderPtr reader(
        xmlReaderForIO(&xml::readFromStream, nullptr, &input, name.c_str(), nullptr, kParseOptions));
    if (!reader) {
        throw std::bad_alloc();
    }
    ReadingErrors errors;
    if (plugIn) {
        plugIn(reader.get());
    }
    // Set after the checks are plugged in, so that their messages come here too.
    xmlTextReaderSetStructuredErrorHandler(reader.get(), &ReadingErrors::receive, &errors);
    int outcome = 1;
    while (outcome == 1 && !errors.wellFormedness.hasErrors()) {
        outcome = xmlTextReaderRead(reader.get());
    }
    if (errors.wellFormedness.hasErrors()) {
        // The first problem is the one to fix; later ones often follow from it. The message is the
        // one reading the whole file gives, which tells a file cut short as such (the streaming
        // reader calls it extra content).
        std::ifstream again = xml::openForParsing(xmlFile);
        xml::throwFirstProblem(&xml::readFromStream, &again, name, false);
        throw XmlError(errors.wellFormedness.errors().front());
    }
    if (outcome < 0 && !errors.checks.hasErrors()) {
        throw XmlError(name + " is not well-formed XML");
    }
    return errors.checks.errors();
}

}  // namespace ades
