/*
 * Writes libxml2 document nodes as XML text through an XmlWriter, passing the text on in a
 * requested encoding. Start tags, namespace declarations and attributes are built here. Comments,
 * processing instructions, CDATA sections, entity references and document types are taken from the
 * library's own node dump. writeNode walks a subtree without recursion, starting elements on the
 * way down and calling writer.end() once for each element on the way up. XmlDocumentWriter sends
 * each piece the XmlWriter gives either straight to the sink or through an EncodingConverter whose
 * bytes reach the sink, and finish must come last so that conversion failures are reported.
 */
#include "reference/xmlutility/xmlutility_write.hpp"

#include <memory>
#include <new>

#include <libxml/encoding.h>
#include <libxml/parserInternals.h>

#include "reference/OutputError.hpp"
#include "reference/ToolFiles.hpp"
#include "reference/xmlutility/xmlutility_encoder.hpp"
#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"
#include "text/xml_escape.hpp"
#include "text/xml_writer.hpp"

namespace ades {
namespace {

using vantiro::text::XmlWriter;
using xml::fromXmlChar;

// Lets a BufferPtr free the libxml2 buffer on every exit from nodeMarkup, including an exception
// while the std::string is built.
struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const noexcept { xmlBufferFree(buffer); }
};
using BufferPtr = std::unique_ptr<xmlBuffer, BufferDeleter>;

// A namespace declaration as libxml2 writes one: the URI as it is, in single quotes when it
// holds a double quote (and no single quote).
std::string namespaceDeclaration(const xmlNs& ns) {
    std::string markup = ns.prefix != nullptr ? "xmlns:" + std::string(fromXmlChar(ns.prefix)) : "xmlns";
    const std::string_view uri = fromXmlChar(ns.href);
    const bool doubleQuote = uri.find('"') != std::string_view::npos;
    // The single-quoted form is taken only when the URI holds a double quote and no single quote.
    // Any other URI is double-quoted with each double quote escaped. For example, a"b gives
    // xmlns='a"b', while a"b'c gives xmlns="a&quot;b'c".
    if (doubleQuote && uri.find('\'') == std::string_view::npos) {
        return markup + "='" + std::string(uri) + "'";
    }
    markup += "=\"";
    for (const char c : uri) {
        markup += c == '"' ? std::string_view("&quot;") : std::string_view(&c, 1);
    }
    return markup + '"';
}

std::string attributeMarkup(const xmlAttr& attribute) {
    std::string markup = xml::prefixedName(attribute.name, attribute.ns) + "=\"";
    // An attribute value is a chain of children. Text children are escaped, and entity-reference
    // children are written back as &name; rather than expanded. Children of any other type are
    // left out.
    for (const xmlNode* part = attribute.children; part != nullptr; part = part->next) {
        if (part->type == XML_TEXT_NODE && part->content != nullptr) {
            vantiro::text::append_xml_attribute(markup, fromXmlChar(part->content));
        } else if (part->type == XML_ENTITY_REF_NODE) {
            markup += '&';
            markup += fromXmlChar(part->name);
            markup += ';';
        }
    }
    return markup + '"';
}

// Markup of a node that is neither an element nor a text (a comment, a processing instruction,
// a CDATA section, an entity reference, a document type), as the library writes it.
std::string nodeMarkup(xmlDoc* document, xmlNode* node) {
    const BufferPtr buffer(xmlBufferCreate());
    if (!buffer) {
        throw std::bad_alloc();
    }
    // Level 0 and format 0 mean the library adds no indentation or line breaks of its own, so the
    // only layout is the XmlWriter's.
    xmlNodeDump(buffer.get(), document, node, 0, 0);
    return std::string(fromXmlChar(xmlBufferContent(buffer.get())),
                       static_cast<std::size_t>(xmlBufferLength(buffer.get())));
}

// Character data among the children turns off the indentation inside an element.
bool holdsText(const xmlNode* element) {
    for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
        // CDATA sections and entity references count as character data here too. So an element
        // whose only child is an entity reference is not indented inside either.
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE ||
            child->type == XML_ENTITY_REF_NODE) {
            return true;
        }
    }
    return false;
}

void startElement(XmlWriter& writer, const xmlNode* element) {
    writer.start(xml::prefixedName(element->name, element->ns), holdsText(element));
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
        // Declarations with no URI are skipped. So is any declaration of the prefix xml, which is
        // bound by definition and needs no declaration.
        if (ns->href != nullptr && !xmlStrEqual(ns->prefix, xml::toXmlChar("xml"))) {
            writer.attribute_markup(namespaceDeclaration(*ns));
        }
    }
    for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
        writer.attribute_markup(attributeMarkup(*attribute));
    }
}

void writeLeaf(XmlWriter& writer, xmlDoc* document, xmlNode* node) {
    switch (node->type) {
        case XML_TEXT_NODE:
            if (node->content == nullptr) {
                return;
            }
            // The name is compared by address with libxml2's xmlStringTextNoenc, not by content.
            // Text marked this way goes out as raw markup instead of being escaped.
            if (node->name == xmlStringTextNoenc) {
                writer.inline_markup(fromXmlChar(node->content));
            } else {
                writer.text(fromXmlChar(node->content));
            }
            return;
        // CDATA sections and entity references take the inline path, like raw text. Every other
        // leaf kind goes through markup.
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
            writer.inline_markup(nodeMarkup(document, node));
            return;
        default:
            writer.markup(nodeMarkup(document, node));
    }
}

// The node and everything below it, in document order; no recursion, so depth costs no stack.
void writeNode(XmlWriter& writer, xmlDoc* document, xmlNode* top) {
    xmlNode* node = top;
    while (true) {
        if (node->type != XML_ELEMENT_NODE) {
            writeLeaf(writer, document, node);
        } else {
            startElement(writer, node);
            // The start tag stays open here; the climb below closes it after the last child.
            if (node->children != nullptr) {
                node = node->children;
                continue;
            }
            // An element with no children is closed at once.
            writer.end();
        }
        // Each step up closes one parent element. The climb stops at top, so the siblings of top
        // are never visited. For example, with top = <a><b/>t</a>: a starts, b starts and ends, t
        // is written, then climbing from t ends a and returns.
        while (node != top && node->next == nullptr) {
            node = node->parent;
            writer.end();
        }
        if (node == top) {
            return;
        }
        node = node->next;
    }
}

// The library's encoder for `encoding`; none for UTF-8, which needs no conversion.
xmlCharEncodingHandler* encoderFor(const std::string& encoding) {
    // Messages the library reports while looking up the name are gathered into the XmlError.
    xml::ErrorCollector errors;
    const xml::ScopedGenericErrorCapture capture(errors);
    xmlCharEncodingHandler* const encoder = xmlFindCharEncodingHandler(encoding.c_str());
    if (encoder == nullptr) {
        throw XmlError(errors.report("unknown encoding '" + encoding + "'"));
    }
    // The UTF-8 handler is closed again and null is returned, so the constructor sets up no
    // converter and pieces go straight to the sink.
    if (std::string_view(encoder->name) == "UTF-8") {
        xmlCharEncCloseFunc(encoder);
        return nullptr;
    }
    return encoder;
}

}  // namespace

// writer_ is the last member to be initialised, and its callback checks converter_ at each call.
// The declaration is written only after converter_ is set, so it passes through the converter as
// well.
XmlDocumentWriter::XmlDocumentWriter(const std::string& encoding, Sink sink)
    : encoding_(encoding), sink_(std::move(sink)), writer_([this](std::string_view piece) {
          if (converter_) {
              // write runs before the && test, so every piece is still handed over after a
              // failure. converted_ stays false once any write has failed.
              converted_ = converter_->write(piece) && converted_;
          } else {
              sink_(piece);
          }
      }) {
    // A null encoder means UTF-8, so there is no converter.
    if (xmlCharEncodingHandler* const encoder = encoderFor(encoding)) {
        converter_ = std::make_unique<xml::EncodingConverter>(encoder, [this](std::string_view bytes) {
            sink_(bytes);
            return true;
        });
    }
    writer_.declaration(encoding);
}

XmlDocumentWriter::~XmlDocumentWriter() = default;

// The element is left open; each start needs a matching end().
void XmlDocumentWriter::start(xmlDoc* document, const xmlNode* element) {
    startElement(writer_, element);
    for (xmlNode* child = element->children; child != nullptr; child = child->next) {
        writeNode(writer_, document, child);
    }
}

void XmlDocumentWriter::node(xmlDoc* document, xmlNode* node) { writeNode(writer_, document, node); }

void XmlDocumentWriter::end() { writer_.end(); }

// A failed write throws without flushing. The converter is flushed only when every write
// succeeded, and a failed flush throws as well.
void XmlDocumentWriter::finish() {
    writer_.finish();
    if (!converted_ || (converter_ && !converter_->flush())) {
        throw XmlError("cannot write the XML text in encoding '" + encoding_ + "'");
    }
}

// Every top-level node of the document (document type, comments and the root) is written in turn.
// finish throws before any text is returned.
std::string toXMLString(const ElementTree& tree, const std::string& encoding) {
    const xml::DocumentView view(tree);
    std::string text;
    XmlDocumentWriter writer(encoding, [&text](std::string_view bytes) { text += bytes; });
    for (xmlNode* node = view.get()->children; node != nullptr; node = node->next) {
        writer.node(view.get(), node);
    }
    writer.finish();
    return text;
}

void writeXML(const ElementTree& tree, const std::filesystem::path& file,
              const std::string& encoding) {
    // An OutputError is rethrown as XmlError with the same message, so callers only have to catch
    // one type.
    try {
        writeOutputFile(file, toXMLString(tree, encoding));
    } catch (const OutputError& failure) {
        throw XmlError(failure.what());
    }
}

}  // namespace ades
