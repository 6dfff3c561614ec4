#pragma once
// Owning smart pointers for the libxml2 and libxslt handles the toolkit uses. Every handle
// that the toolkit creates lives in one of these, so nothing leaks on an early return or an
// exception.

#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>

namespace ades::xml {

struct DocumentDeleter {
    void operator()(xmlDoc* doc) const noexcept { xmlFreeDoc(doc); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

// A node that belongs to no document tree yet (xmlFreeNode frees its whole subtree).
struct NodeDeleter {
    void operator()(xmlNode* node) const noexcept { xmlFreeNode(node); }
};
using NodePtr = std::unique_ptr<xmlNode, NodeDeleter>;

struct XmlCharDeleter {
    void operator()(xmlChar* text) const noexcept { xmlFree(text); }
};
using XmlCharPtr = std::unique_ptr<xmlChar, XmlCharDeleter>;

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const noexcept { xmlFreeParserCtxt(context); }
};
using ParserContextPtr = std::unique_ptr<xmlParserCtxt, ParserContextDeleter>;

struct StylesheetDeleter {
    void operator()(xsltStylesheet* stylesheet) const noexcept { xsltFreeStylesheet(stylesheet); }
};
using StylesheetPtr = std::unique_ptr<xsltStylesheet, StylesheetDeleter>;

struct TransformContextDeleter {
    void operator()(xsltTransformContext* context) const noexcept {
        xsltFreeTransformContext(context);
    }
};
using TransformContextPtr = std::unique_ptr<xsltTransformContext, TransformContextDeleter>;

struct SecurityPrefsDeleter {
    void operator()(xsltSecurityPrefs* prefs) const noexcept { xsltFreeSecurityPrefs(prefs); }
};
using SecurityPrefsPtr = std::unique_ptr<xsltSecurityPrefs, SecurityPrefsDeleter>;

struct SchemaDeleter {
    void operator()(xmlSchema* schema) const noexcept { xmlSchemaFree(schema); }
};
using SchemaPtr = std::unique_ptr<xmlSchema, SchemaDeleter>;

struct SchemaParserContextDeleter {
    void operator()(xmlSchemaParserCtxt* context) const noexcept {
        xmlSchemaFreeParserCtxt(context);
    }
};
using SchemaParserContextPtr = std::unique_ptr<xmlSchemaParserCtxt, SchemaParserContextDeleter>;

struct SchemaValidContextDeleter {
    void operator()(xmlSchemaValidCtxt* context) const noexcept {
        xmlSchemaFreeValidCtxt(context);
    }
};
using SchemaValidContextPtr = std::unique_ptr<xmlSchemaValidCtxt, SchemaValidContextDeleter>;

struct OutputBufferDeleter {
    void operator()(xmlOutputBuffer* buffer) const noexcept { xmlOutputBufferClose(buffer); }
};
using OutputBufferPtr = std::unique_ptr<xmlOutputBuffer, OutputBufferDeleter>;

// xmlChar is unsigned char; libxml2 strings are UTF-8.
inline const xmlChar* toXmlChar(const char* text) noexcept {
    return reinterpret_cast<const xmlChar*>(text);
}
inline const char* fromXmlChar(const xmlChar* text) noexcept {
    return reinterpret_cast<const char*>(text);
}

}  // namespace ades::xml
