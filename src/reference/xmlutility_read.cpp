#include "reference/xmlutility_read.hpp"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <new>

#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"
#include "reference/xmlutility_tree.hpp"

namespace ades {
namespace {

// No network, no entity substitution, no DTD loading, default size limits. Names are not
// interned in a dictionary so that elements can move between trees.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NODICT | XML_PARSE_BIG_LINES;

// Parser errors arrive with the parser context as their data; the context's private pointer
// leads to the collector of the parse in progress.
void onParserError(void* parserContext, xmlError* error) {
    const auto* context = static_cast<const xmlParserCtxt*>(parserContext);
    xml::ErrorCollector::receiveStructured(context->_private, error);
}

template <typename ReadFunction>
ElementTree parseWith(ReadFunction read, const std::string& name) {
    const xml::ParserContextPtr context(xmlNewParserCtxt());
    if (!context) {
        throw std::bad_alloc();
    }
    xml::ErrorCollector errors;
    context->_private = &errors;
    context->sax->serror = &onParserError;
    xml::DocumentPtr document(read(context.get()));
    if (!document || context->wellFormed == 0 || errors.hasErrors()) {
        // The first problem is the one to fix; later ones often follow from it.
        throw XmlError(errors.hasErrors() ? errors.errors().front()
                                          : name + " is not well-formed XML");
    }
    return xml::TreeAccess::documentTree(std::move(document));
}

int readFromStream(void* stream, char* buffer, int length) {
    auto* input = static_cast<std::ifstream*>(stream);
    input->read(buffer, length);
    if (input->bad()) {
        return -1;
    }
    return static_cast<int>(input->gcount());
}

}  // namespace

ElementTree readXML(const std::filesystem::path& xmlFile) {
    const std::string name = xmlFile.string();
    std::error_code ignored;
    if (std::filesystem::is_directory(xmlFile, ignored)) {
        throw XmlError("cannot read " + name + ": it is a directory");
    }
    std::ifstream input(xmlFile, std::ios::binary);
    if (!input) {
        throw XmlError("cannot read " + name + ": " + std::strerror(errno));
    }
    return parseWith(
        [&](xmlParserCtxt* context) {
            return xmlCtxtReadIO(context, &readFromStream, nullptr, &input, name.c_str(), nullptr,
                                 kParseOptions);
        },
        name);
}

namespace {

ElementTree parseMemory(std::string_view text, const std::string& baseUrl, int options) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw XmlError("the XML text is too large");
    }
    const std::string name = baseUrl.empty() ? "the XML text" : baseUrl;
    return parseWith(
        [&](xmlParserCtxt* context) {
            return xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()),
                                     baseUrl.empty() ? nullptr : baseUrl.c_str(), nullptr,
                                     options);
        },
        name);
}

}  // namespace

ElementTree parseXMLText(std::string_view text, const std::string& baseUrl) {
    return parseMemory(text, baseUrl, kParseOptions);
}

ElementTree parseDecodedXMLText(std::string_view utf8Text, const std::string& baseUrl) {
    return parseMemory(utf8Text, baseUrl, kParseOptions | XML_PARSE_IGNORE_ENC);
}

}  // namespace ades
