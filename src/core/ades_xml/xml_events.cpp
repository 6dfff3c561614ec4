#include "core/ades_xml/xml_events.hpp"

#include <libxml/parser.h>
#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "text/whitespace.hpp"

namespace vantiro::xml {
namespace {

// Never XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR or XML_PARSE_DTDVALID: each of them
// makes libxml2 load external entities or DTDs. XML_PARSE_HUGE stays off to keep the limits.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC;

// Input is fed to the push parser in pieces of this size, so libxml2 never copies it whole.
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

// The push parser of the libxml2 releases we build with neither applies the element depth limit
// that its pull parser applies (xmlParserMaxDepth) nor bounds how far entity references inflate
// the text (one large entity named many times). Both are bounded here: what the parser hands
// on may exceed the input by this factor plus a fixed allowance, the limits newer libxml2
// releases apply themselves.
constexpr std::size_t kMaxAmplification = 5;
constexpr std::size_t kAmplificationAllowance = std::size_t{1} << 20;
constexpr std::size_t kElementCost = 16;  // an element start counts as this many bytes

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const noexcept {
        if (context->myDoc != nullptr) {
            xmlFreeDoc(context->myDoc);  // holds the internal DTD subset of SAX parsing
            context->myDoc = nullptr;
        }
        xmlFreeParserCtxt(context);
    }
};
using ParserContext = std::unique_ptr<xmlParserCtxt, ParserContextDeleter>;

// What the C callbacks reach through the parser context's private pointer.
struct ParseState {
    XmlEventHandler& handler;
    const XmlTextPart& part;
    xmlParserCtxt* main_context = nullptr;
    std::string first_error;
    std::exception_ptr handler_failure;
    std::size_t delivered_bytes = 0;
    std::size_t delivery_limit = 0;
};

std::string position_of(xmlParserCtxt* context) {
    return " (line " + std::to_string(xmlSAX2GetLineNumber(context)) + ", column " +
           std::to_string(xmlSAX2GetColumnNumber(context)) + ")";
}

// Counts what the parser hands on; fails once entity expansion has inflated it too far.
void count_delivered(ParseState& state, std::size_t bytes) {
    state.delivered_bytes += bytes;
    if (state.delivered_bytes > state.delivery_limit) {
        throw XmlParseError("Excessive entity expansion: the entities expand the document beyond " +
                            std::to_string(kMaxAmplification) + " times its size" +
                            position_of(state.main_context));
    }
}

// libxml2 passes five pointers per attribute: local name, prefix, URI, value start, value end.
std::size_t attribute_bytes(const xmlChar** attributes, int attribute_count) noexcept {
    std::size_t bytes = 0;
    for (int index = 0; index < attribute_count; ++index) {
        bytes += static_cast<std::size_t>(attributes[5 * index + 4] - attributes[5 * index + 3]);
    }
    return bytes;
}

void check_depth(const ParseState& state, const xmlParserCtxt* context) {
    if (context->nameNr > static_cast<int>(xmlParserMaxDepth)) {
        throw XmlParseError("Excessive depth in document: more than " + std::to_string(xmlParserMaxDepth) +
                            " nested elements" + position_of(state.main_context));
    }
}

std::string_view view(const xmlChar* text) noexcept {
    return text == nullptr ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(text));
}

// Callbacks receive the parser context as user data; for an entity's replacement text libxml2
// runs a nested context that shares our private pointer.
ParseState* state_of(void* user_data) noexcept {
    if (user_data == nullptr) {
        return nullptr;
    }
    return static_cast<ParseState*>(static_cast<xmlParserCtxt*>(user_data)->_private);
}

std::optional<std::size_t> source_offset(const ParseState& state, void* user_data) noexcept {
    if (user_data != state.main_context) {
        return std::nullopt;
    }
    const long consumed = xmlByteConsumed(state.main_context);
    if (consumed < 0 || static_cast<std::size_t>(consumed) < state.part.lead.size()) {
        return std::nullopt;
    }
    const std::size_t in_body = std::min(static_cast<std::size_t>(consumed) - state.part.lead.size(),
                                         state.part.body.size());
    return state.part.body_offset + in_body;
}

template <typename Event>
void deliver(void* user_data, Event&& event) noexcept {
    ParseState* state = state_of(user_data);
    if (state == nullptr || state->handler_failure) {
        return;
    }
    try {
        event(*state);
    } catch (...) {
        state->handler_failure = std::current_exception();
        xmlStopParser(state->main_context);
    }
}

void on_start_element(void* user_data, const xmlChar* local_name, const xmlChar* prefix,
                      const xmlChar* uri, int /*namespace_count*/, const xmlChar** /*namespaces*/,
                      int attribute_count, int /*defaulted_count*/, const xmlChar** attributes) {
    deliver(user_data, [&](ParseState& state) {
        check_depth(state, static_cast<const xmlParserCtxt*>(user_data));
        count_delivered(state, kElementCost + view(local_name).size() + attribute_bytes(attributes, attribute_count));
        const XmlStartTag tag(view(local_name), view(prefix), view(uri), attributes, attribute_count);
        state.handler.on_start_element(tag, source_offset(state, user_data));
    });
}

void on_end_element(void* user_data, const xmlChar* local_name, const xmlChar* /*prefix*/,
                    const xmlChar* /*uri*/) {
    deliver(user_data, [&](ParseState& state) {
        state.handler.on_end_element(view(local_name), source_offset(state, user_data));
    });
}

void on_characters(void* user_data, const xmlChar* text, int length) {
    deliver(user_data, [&](ParseState& state) {
        count_delivered(state, static_cast<std::size_t>(length));
        state.handler.on_characters(
            std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
    });
}

void on_error(void* user_data, xmlError* error) {
    ParseState* state = state_of(user_data);
    if (state == nullptr || error == nullptr || error->level != XML_ERR_FATAL ||
        !state->first_error.empty()) {
        return;
    }
    std::string message(text::trim(error->message == nullptr ? "XML parse error" : error->message));
    message += " (line " + std::to_string(error->line) + ", column " + std::to_string(error->int2) + ")";
    state->first_error = std::move(message);
}

xmlSAXHandler event_callbacks() {
    xmlSAXHandler callbacks{};
    // The SAX2 defaults keep the internal DTD subset, so that entities declared there expand.
    xmlSAXVersion(&callbacks, 2);
    callbacks.startElementNs = on_start_element;
    callbacks.endElementNs = on_end_element;
    callbacks.characters = on_characters;
    callbacks.ignorableWhitespace = on_characters;
    callbacks.cdataBlock = on_characters;
    callbacks.comment = nullptr;
    callbacks.processingInstruction = nullptr;
    callbacks.reference = nullptr;
    callbacks.warning = nullptr;
    callbacks.error = nullptr;
    callbacks.fatalError = nullptr;
    callbacks.serror = on_error;
    return callbacks;
}

ParserContext new_parser_context(ParseState& state) {
    xmlSAXHandler callbacks = event_callbacks();
    ParserContext context(xmlCreatePushParserCtxt(&callbacks, nullptr, nullptr, 0, nullptr));
    if (!context) {
        throw std::bad_alloc();
    }
    xmlCtxtUseOptions(context.get(), kParseOptions);
    context->replaceEntities = 0;
    context->loadsubset = 0;
    context->validate = 0;
    context->_private = &state;
    state.main_context = context.get();
    return context;
}

}  // namespace

std::optional<std::string_view> XmlStartTag::attribute(std::string_view local_name) const noexcept {
    const auto* fields = static_cast<const xmlChar* const*>(attributes_);
    for (std::size_t index = 0; index < attribute_count(); ++index) {
        if (fields[5 * index + 2] == nullptr && attribute_name(index) == local_name) return attribute_value(index);
    }
    return std::nullopt;
}

// libxml2 passes five pointers per attribute: local name, prefix, URI, value start, value end.
std::string_view XmlStartTag::attribute_name(std::size_t index) const noexcept {
    return view(static_cast<const xmlChar* const*>(attributes_)[5 * index]);
}

std::string_view XmlStartTag::attribute_value(std::size_t index) const noexcept {
    const xmlChar* const* attribute = static_cast<const xmlChar* const*>(attributes_) + 5 * index;
    return std::string_view(reinterpret_cast<const char*>(attribute[3]),
                            static_cast<std::size_t>(attribute[4] - attribute[3]));
}

void read_xml_events(std::string_view text, XmlEventHandler& handler) {
    read_xml_events(XmlTextPart{{}, text, 0, {}}, handler);
}

void read_xml_events(const XmlTextPart& part, XmlEventHandler& handler) {
    xmlInitParser();
    // On the heap: the parser context keeps a pointer to it.
    const auto state_holder = std::make_unique<ParseState>(ParseState{handler, part, nullptr, {}, nullptr});
    ParseState& state = *state_holder;
    state.delivery_limit =
        (part.lead.size() + part.body.size() + part.tail.size()) * kMaxAmplification + kAmplificationAllowance;
    const ParserContext context = new_parser_context(state);

    // The pieces in order, the body in chunks; the last chunk of all ends the document.
    const std::string_view pieces[] = {part.lead, part.body, part.tail};
    std::size_t last_piece = 2;
    while (last_piece > 0 && pieces[last_piece].empty()) --last_piece;
    for (std::size_t piece = 0; piece <= last_piece; ++piece) {
        const std::string_view text = pieces[piece];
        if (text.empty() && piece != last_piece) continue;
        std::size_t offset = 0;
        do {
            const std::size_t length = std::min(kChunkSize, text.size() - offset);
            const bool last = piece == last_piece && offset + length == text.size();
            const int status = xmlParseChunk(context.get(), text.data() + offset, static_cast<int>(length),
                                             last ? 1 : 0);
            offset += length;
            if (status != 0 || state.handler_failure) {
                piece = last_piece;
                break;
            }
        } while (offset < text.size());
    }

    if (state.handler_failure) {
        std::rethrow_exception(state.handler_failure);
    }
    if (context->wellFormed == 0) {
        throw XmlParseError(state.first_error.empty() ? std::string("XML parse error") : state.first_error);
    }
}

}  // namespace vantiro::xml
