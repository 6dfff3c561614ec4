#include "reference/xmltopsv/xmltopsv_reader.hpp"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <new>
#include <vector>

#include <libxml/SAX2.h>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades {
namespace {

using xml::fromXmlChar;

// No network, no entity substitution, no DTD loading, default size limits.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES;
constexpr std::uintmax_t kBytesBetweenProgressReports = std::uintmax_t{1} << 24;
constexpr std::size_t kReadBufferSize = std::size_t{1} << 18;

// The libxml2 releases we build with do not bound how far one large entity named many times
// inflates the character data, so it is bounded here, as newer releases bound it: what the parser
// hands on may exceed what it has read by this factor plus a fixed allowance.
constexpr std::uintmax_t kMaxAmplification = 5;
constexpr std::uintmax_t kAmplificationAllowance = std::uintmax_t{1} << 20;
constexpr std::uintmax_t kElementCost = 16;  // an element start counts as this many bytes

// What the parser's callbacks reach through the context's private pointer.
struct ParseState {
    ParseState(XmlEventHandler& eventHandler, std::ifstream& stream, const ConversionProgress& progressReport)
        : handler(eventHandler), input(stream), progress(progressReport) {}

    XmlEventHandler& handler;
    std::ifstream& input;
    const ConversionProgress& progress;
    std::uintmax_t fileSize = 0;
    std::uintmax_t bytesRead = 0;
    std::uintmax_t nextProgressReport = kBytesBetweenProgressReports;
    xml::ErrorCollector errors;
    std::exception_ptr handlerFailure;
    std::string tag;  // a namespaced tag, put together for the handler
    std::uintmax_t deliveredBytes = 0;
};

ParseState& stateOf(void* parserContext) {
    return *static_cast<ParseState*>(static_cast<xmlParserCtxt*>(parserContext)->_private);
}

// Counts what goes to the handler; fails once entity expansion has inflated it too far.
void countDelivered(ParseState& state, void* parserContext, std::uintmax_t bytes) {
    state.deliveredBytes += bytes;
    if (state.deliveredBytes > state.bytesRead * kMaxAmplification + kAmplificationAllowance) {
        throw XmlError("line " + std::to_string(xmlSAX2GetLineNumber(parserContext)) +
                       ": Excessive entity expansion: the entities expand the document beyond " +
                       std::to_string(kMaxAmplification) + " times its size");
    }
}

std::uintmax_t attributeBytes(const xmlChar** attributes, int count) noexcept {
    std::uintmax_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        bytes += static_cast<std::uintmax_t>(attributes[5 * i + 4] - attributes[5 * i + 3]);
    }
    return bytes;
}

// Runs a handler call; a failure is kept for later and stops the parser, since exceptions
// cannot pass through the parser's C frames.
template <typename Call>
void deliver(void* parserContext, Call&& call) {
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

void onStartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* namespaceUri, int,
                    const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
    deliver(context, [&](ParseState& state) {
        countDelivered(state, context, kElementCost + std::string_view(fromXmlChar(localName)).size() +
                                           attributeBytes(attributes, attributeCount));
        const XmlAttributes attributeList(attributes, attributeCount);
        if (namespaceUri == nullptr) {
            state.handler.startElement(fromXmlChar(localName), true, attributeList);
            return;
        }
        state.tag = '{';
        state.tag += fromXmlChar(namespaceUri);
        state.tag += '}';
        state.tag += fromXmlChar(localName);
        state.handler.startElement(state.tag, false, attributeList);
    });
}

void onEndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
    deliver(context, [](ParseState& state) { state.handler.endElement(); });
}

void onCharacters(void* context, const xmlChar* text, int length) {
    deliver(context, [&](ParseState& state) {
        countDelivered(state, context, static_cast<std::uintmax_t>(length));
        const std::string_view characters(fromXmlChar(text), static_cast<std::size_t>(length));
        if (std::string* sink = state.handler.characterSink()) {
            sink->append(characters);
        } else {
            state.handler.characters(characters);
        }
    });
}

void ignoreComment(void*, const xmlChar*) {}
void ignoreProcessingInstruction(void*, const xmlChar*, const xmlChar*) {}

void onParserError(void* context, xmlError* error) {
    xml::ErrorCollector::receiveStructured(&stateOf(context).errors, error);
}

int readFromStream(void* context, char* buffer, int length) {
    ParseState& state = *static_cast<ParseState*>(context);
    state.input.read(buffer, length);
    if (state.input.bad()) {
        return -1;
    }
    const auto count = static_cast<std::uintmax_t>(state.input.gcount());
    state.bytesRead += count;
    if (state.progress && state.bytesRead >= state.nextProgressReport && !state.handlerFailure) {
        state.nextProgressReport = state.bytesRead + kBytesBetweenProgressReports;
        try {
            state.progress(state.bytesRead, state.fileSize);
        } catch (...) {
            state.handlerFailure = std::current_exception();  // stops the parse as a read failure
            return -1;
        }
    }
    return static_cast<int>(count);
}

// SAX2 with the standard handling of the document type (so that declared entities are known)
// and this module's handlers for the content. Nothing of the content goes into a tree.
void installHandlers(xmlSAXHandler& sax) {
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = &onStartElement;
    sax.endElementNs = &onEndElement;
    sax.characters = &onCharacters;
    sax.ignorableWhitespace = &onCharacters;
    sax.cdataBlock = &onCharacters;
    // Internal entities reach onCharacters through the parser; no second copy by reference.
    sax.reference = nullptr;
    sax.comment = &ignoreComment;
    sax.processingInstruction = &ignoreProcessingInstruction;
    sax.serror = &onParserError;
    sax.error = nullptr;
    sax.warning = nullptr;
}

}  // namespace

std::optional<std::string> XmlAttributes::value(std::string_view name) const {
    // Five pointers per attribute: local name, prefix, namespace URI, value start, value end.
    for (int i = 0; i < count_; ++i) {
        const xmlChar* const* attribute = attributes_ + 5 * i;
        if (attribute[2] == nullptr && name == fromXmlChar(attribute[0])) {
            return std::string(fromXmlChar(attribute[3]), static_cast<std::size_t>(attribute[4] - attribute[3]));
        }
    }
    return std::nullopt;
}

void parseXmlEvents(const std::filesystem::path& xmlFile, XmlEventHandler& handler,
                    const ConversionProgress& progress) {
    const std::string name = xmlFile.string();
    std::error_code error;
    if (std::filesystem::is_directory(xmlFile, error)) {
        throw XmlError("cannot read " + name + ": it is a directory");
    }
    // The parser asks for a few kilobytes at a time; the file is read in larger blocks.
    std::vector<char> readBuffer(kReadBufferSize);
    std::ifstream input;
    input.rdbuf()->pubsetbuf(readBuffer.data(), static_cast<std::streamsize>(readBuffer.size()));
    input.open(xmlFile, std::ios::binary);
    if (!input) {
        throw XmlError("cannot read " + name + ": " + std::strerror(errno));
    }
    ParseState state(handler, input, progress);
    const std::uintmax_t size = std::filesystem::file_size(xmlFile, error);
    state.fileSize = error ? 0 : size;

    const xml::ParserContextPtr context(xmlNewParserCtxt());
    if (!context) {
        throw std::bad_alloc();
    }
    installHandlers(*context->sax);
    context->_private = &state;
    // The document holds no content, only what the document type declared.
    const xml::DocumentPtr document(
        xmlCtxtReadIO(context.get(), &readFromStream, nullptr, &state, name.c_str(), nullptr, kParseOptions));

    if (state.handlerFailure) {
        std::rethrow_exception(state.handlerFailure);
    }
    if (context->wellFormed == 0 || state.errors.hasErrors()) {
        // The first problem is the one to fix; later ones often follow from it.
        throw XmlError(state.errors.hasErrors() ? state.errors.errors().front() : name + " is not well-formed XML");
    }
    if (state.progress) {
        state.progress(state.bytesRead, state.fileSize);
    }
}

}  // namespace ades
