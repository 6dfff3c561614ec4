#include "reference/xmlutility/xmlutility_read.hpp"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <new>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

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

// Entity references stay in the tree and are expanded whenever an element's text is read. The
// libxml2 releases we build with do not bound how far one large entity named many times inflates
// the text, so the expansion is bounded here, as newer releases bound it: the entities named in
// the content may add at most this factor of the input's size plus a fixed allowance.
constexpr std::uintmax_t kMaxAmplification = 5;
constexpr std::uintmax_t kAmplificationAllowance = std::uintmax_t{1} << 20;

}  // namespace

namespace xml {

std::uintmax_t entityExpansionLimit(std::uintmax_t inputSize) {
    return inputSize * kMaxAmplification + kAmplificationAllowance;
}

XmlError entityExpansionError(const std::string& name, long line) {
    return XmlError(name + ":" + std::to_string(line) +
                    ": Excessive entity expansion: the entities expand the document beyond " +
                    std::to_string(kMaxAmplification) + " times its size");
}

}  // namespace xml

namespace {

void checkEntityExpansion(xmlDoc* document, std::uintmax_t inputSize, const std::string& name) {
    const std::uintmax_t limit = xml::entityExpansionLimit(inputSize);
    std::uintmax_t expanded = 0;
    xmlNode* node = xmlDocGetRootElement(document);
    while (node != nullptr) {
        if (node->type == XML_ENTITY_REF_NODE) {
            const xmlEntity* entity = xmlGetDocEntity(document, node->name);
            if (entity != nullptr && entity->etype == XML_INTERNAL_GENERAL_ENTITY && entity->length > 0) {
                expanded += static_cast<std::uintmax_t>(entity->length);
                if (expanded > limit) {
                    throw xml::entityExpansionError(name, xmlGetLineNo(node));
                }
            }
        }
        // Depth first, without recursion; an entity reference's children are its entity's
        // declaration, not content.
        if (node->type == XML_ELEMENT_NODE && node->children != nullptr) {
            node = node->children;
            continue;
        }
        while (node != nullptr && node->next == nullptr) {
            node = node->parent == reinterpret_cast<xmlNode*>(document) ? nullptr : node->parent;
        }
        if (node != nullptr) node = node->next;
    }
}

template <typename ReadFunction>
ElementTree parseWith(ReadFunction read, const std::string& name, std::uintmax_t inputSize) {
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
    checkEntityExpansion(document.get(), inputSize, name);
    return xml::TreeAccess::documentTree(std::move(document));
}

}  // namespace

namespace xml {

std::ifstream openForParsing(const std::filesystem::path& xmlFile) {
    std::error_code ignored;
    if (std::filesystem::is_directory(xmlFile, ignored)) {
        throw XmlError("cannot read " + xmlFile.string() + ": it is a directory");
    }
    std::ifstream input(xmlFile, std::ios::binary);
    if (!input) {
        throw XmlError("cannot read " + xmlFile.string() + ": " + std::strerror(errno));
    }
    return input;
}

int readFromStream(void* stream, char* buffer, int length) {
    auto* input = static_cast<std::ifstream*>(stream);
    input->read(buffer, length);
    if (input->bad()) {
        return -1;
    }
    return static_cast<int>(input->gcount());
}

}  // namespace xml

ElementTree readXML(const std::filesystem::path& xmlFile) {
    const std::string name = xmlFile.string();
    std::ifstream input = xml::openForParsing(xmlFile);
    std::error_code ignored;
    const std::uintmax_t size = std::filesystem::file_size(xmlFile, ignored);
    return parseWith(
        [&](xmlParserCtxt* context) {
            return xmlCtxtReadIO(context, &xml::readFromStream, nullptr, &input, name.c_str(), nullptr,
                                 kParseOptions);
        },
        name, ignored ? 0 : size);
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
        name, text.size());
}

}  // namespace

ElementTree parseXMLText(std::string_view text, const std::string& baseUrl) {
    return parseMemory(text, baseUrl, kParseOptions);
}

ElementTree parseDecodedXMLText(std::string_view utf8Text, const std::string& baseUrl) {
    return parseMemory(utf8Text, baseUrl, kParseOptions | XML_PARSE_IGNORE_ENC);
}

void xml::throwFirstProblem(xmlInputReadCallback read, void* stream, const std::string& name, bool ignoreEncoding) {
    const ParserContextPtr context(xmlNewParserCtxt());
    if (!context) {
        throw std::bad_alloc();
    }
    ErrorCollector errors;
    context->_private = &errors;
    context->sax->serror = &onParserError;
    // The parser's own checks only: the content makes no nodes (declarations still do, so that
    // entities resolve as they do when the tree is built).
    context->sax->startElementNs = nullptr;
    context->sax->endElementNs = nullptr;
    context->sax->characters = nullptr;
    context->sax->ignorableWhitespace = nullptr;
    context->sax->cdataBlock = nullptr;
    context->sax->reference = nullptr;
    context->sax->comment = nullptr;
    context->sax->processingInstruction = nullptr;
    const DocumentPtr document(xmlCtxtReadIO(context.get(), read, nullptr, stream, name.c_str(), nullptr,
                                             kParseOptions | (ignoreEncoding ? XML_PARSE_IGNORE_ENC : 0)));
    if (errors.hasErrors()) {
        throw XmlError(errors.errors().front());
    }
    if (context->wellFormed == 0) {
        throw XmlError(name + " is not well-formed XML");
    }
}

}  // namespace ades
