#include "reference/xmltompc80col_sax.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include <libxml/SAX2.h>
#include <libxml/parser.h>

#include "reference/xmlutility_errors.hpp"
#include "reference/xmlutility_handles.hpp"

namespace ades {
namespace {

// The options of readXML: no network, no entity substitution, no DTD loading.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;

// What the callbacks reach through the parser context's private pointer.
struct ParseState {
    XmlEventHandler& handler;
    xml::ErrorCollector errors;
    std::exception_ptr handlerFailure;
    std::string tag;
};

ParseState& stateOf(void* parserContext) {
    return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(parserContext)->_private);
}

// Runs one handler call; a failure stops the parser and is kept for the caller.
template <typename Call>
void guarded(void* parserContext, Call call) {
    ParseState& state = stateOf(parserContext);
    if (state.handlerFailure) {
        return;
    }
    try {
        call(state);
    } catch (...) {
        state.handlerFailure = std::current_exception();
        xmlStopParser(static_cast<xmlParserCtxt*>(parserContext));
    }
}

void onStartElement(void* context, const xmlChar* localname, const xmlChar* /*prefix*/, const xmlChar* uri,
                    int /*nbNamespaces*/, const xmlChar** /*namespaces*/, int /*nbAttributes*/, int /*nbDefaulted*/,
                    const xmlChar** /*attributes*/) {
    guarded(context, [&](ParseState& state) {
        state.tag.clear();
        if (uri != nullptr) {
            state.tag += '{';
            state.tag += xml::fromXmlChar(uri);
            state.tag += '}';
        }
        state.tag += xml::fromXmlChar(localname);
        state.handler.startElement(state.tag);
    });
}

void onEndElement(void* context, const xmlChar* /*localname*/, const xmlChar* /*prefix*/, const xmlChar* /*uri*/) {
    guarded(context, [](ParseState& state) { state.handler.endElement(); });
}

void onCharacters(void* context, const xmlChar* text, int length) {
    guarded(context, [&](ParseState& state) {
        state.handler.characters(std::string_view(xml::fromXmlChar(text), static_cast<std::size_t>(length)));
    });
}

void onError(void* context, xmlError* error) {
    xml::ErrorCollector::receiveStructured(&stateOf(context).errors, error);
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

void parseXmlEvents(const std::filesystem::path& file, XmlEventHandler& handler) {
    const std::string name = file.string();
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        throw XmlError("cannot read " + name + ": it is a directory");
    }
    std::ifstream input(file, std::ios::binary);
    if (!input) {
        throw XmlError("cannot read " + name + ": " + std::strerror(errno));
    }
    // The default SAX2 handlers keep the document type declaration, so that internal entities
    // are known; elements and character data come to the handler instead of a tree.
    xmlSAXHandler callbacks;
    xmlSAXVersion(&callbacks, 2);
    callbacks.startElementNs = &onStartElement;
    callbacks.endElementNs = &onEndElement;
    callbacks.characters = &onCharacters;
    callbacks.ignorableWhitespace = &onCharacters;
    callbacks.cdataBlock = &onCharacters;
    callbacks.reference = nullptr;
    callbacks.comment = nullptr;
    callbacks.processingInstruction = nullptr;
    callbacks.serror = &onError;

    ParseState state{handler, {}, nullptr, {}};
    const xml::ParserContextPtr context(xmlNewParserCtxt());
    if (!context) {
        throw std::bad_alloc();
    }
    *context->sax = callbacks;
    context->_private = &state;
    // Only the document type declaration, if any, comes back as a document.
    const xml::DocumentPtr declarations(
        xmlCtxtReadIO(context.get(), &readFromStream, nullptr, &input, name.c_str(), nullptr, kParseOptions));
    if (input.bad()) {
        throw XmlError("cannot read " + name + ": " + std::strerror(errno));
    }
    if (state.handlerFailure) {
        std::rethrow_exception(state.handlerFailure);
    }
    if (context->wellFormed == 0 || state.errors.hasErrors()) {
        // The first problem is the one to fix; later ones often follow from it.
        throw XmlError(state.errors.hasErrors() ? state.errors.errors().front() : name + " is not well-formed XML");
    }
}

}  // namespace ades
