/*
 * Compiles XSLT stylesheets from element trees and applies them with libxslt, forbidding writing
 * files, creating directories and using the network. apply makes a transform context for a view of
 * the input and attaches the restrictions, the parse options and an error collector. It then runs
 * the transformation and serialises the result with the stylesheet's output settings. The result
 * is kept as a tree only when it has a root element. XMLtoXSLT compiles a copy of the tree's
 * document, which the stylesheet then owns.
 */
#include "reference/xmlutility/xmlutility_xslt.hpp"

#include <libxslt/xsltutils.h>
#include <new>

#include "reference/xmlutility/xmlutility_errors.hpp"
#include "reference/xmlutility/xmlutility_read.hpp"
#include "reference/xmlutility/xmlutility_tree.hpp"

namespace ades {
namespace {

// Same parser settings as readXML, for documents that a stylesheet loads with document().
constexpr int kDocumentParseOptions = XML_PARSE_NONET | XML_PARSE_NODICT;

// Reading local files is not forbidden, so document() and imports can still load files. A new set
// of preferences is made for each apply call.
xml::SecurityPrefsPtr restrictedSecurityPrefs() {
    xml::SecurityPrefsPtr prefs(xsltNewSecurityPrefs());
    if (!prefs) {
        throw std::bad_alloc();
    }
    for (const xsltSecurityOption option :
         {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY, XSLT_SECPREF_READ_NETWORK,
          XSLT_SECPREF_WRITE_NETWORK}) {
        xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
    }
    return prefs;
}

// An empty result can leave the buffer null, which gives an empty string. Otherwise XmlCharPtr
// frees the library's buffer.
std::string serialise(xmlDoc* result, xsltStylesheet* stylesheet) {
    xmlChar* buffer = nullptr;
    int length = 0;
    if (xsltSaveResultToString(&buffer, &length, result, stylesheet) != 0) {
        throw XmlError("cannot serialise the result of the transformation");
    }
    const xml::XmlCharPtr owned(buffer);
    return owned ? std::string(xml::fromXmlChar(owned.get()), static_cast<std::size_t>(length))
                 : std::string();
}

}  // namespace

const ElementTree& XsltResult::tree() const {
    if (!tree_) {
        throw XmlError("the result of the transformation has no root element");
    }
    return *tree_;
}

XsltResult XsltStylesheet::apply(const ElementTree& document) const {
    const xml::DocumentView input(document);
    // prefs is declared before context, so it is destroyed after the context that refers to it.
    const xml::SecurityPrefsPtr prefs = restrictedSecurityPrefs();
    const xml::TransformContextPtr context(
        xsltNewTransformContext(stylesheet_.get(), input.get()));
    if (!context) {
        throw std::bad_alloc();
    }
    xsltSetCtxtSecurityPrefs(prefs.get(), context.get());
    xsltSetCtxtParseOptions(context.get(), kDocumentParseOptions);
    xml::ErrorCollector errors;
    xsltSetTransformErrorFunc(context.get(), &errors, &xml::ErrorCollector::receiveFormatted);
    xml::DocumentPtr result;
    {
        // Generic library errors are captured only for the duration of the transformation call.
        const xml::ScopedGenericErrorCapture capture(errors);
        result.reset(xsltApplyStylesheetUser(stylesheet_.get(), input.get(), nullptr, nullptr,
                                             nullptr, context.get()));
    }
    // A non-null result still counts as a failure when the context ended in the error or stopped
    // state, as after xsl:message with terminate="yes".
    if (!result || context->state == XSLT_STATE_ERROR ||
        context->state == XSLT_STATE_STOPPED) {
        throw XmlError(errors.report("the transformation failed"));
    }
    // The text is made before result is moved into the tree, because result is empty after the
    // move.
    std::string text = serialise(result.get(), stylesheet_.get());
    std::optional<ElementTree> tree;
    if (xmlDocGetRootElement(result.get()) != nullptr) {
        tree = xml::TreeAccess::documentTree(std::move(result));
    }
    return XsltResult(std::move(tree), std::move(text));
}

XsltStylesheet XMLtoXSLT(const ElementTree& xsltTree) {
    const xml::DocumentView view(xsltTree);
    // A copy is parsed because a successful xsltParseStylesheetDoc takes ownership of the document
    // it is given, and the tree must keep its own.
    xml::DocumentPtr document = xml::copyDocument(view.get());
    xml::ErrorCollector errors;
    xml::StylesheetPtr stylesheet;
    {
        const xml::ScopedGenericErrorCapture capture(errors);
        stylesheet.reset(xsltParseStylesheetDoc(document.get()));
    }
    if (stylesheet) {
        // When parsing fails, document still owns the copy and frees it. When the stylesheet has
        // errors, the stylesheet now owns the copy and frees it.
        static_cast<void>(document.release());  // the stylesheet owns its document now
    }
    if (!stylesheet || stylesheet->errors != 0) {
        throw XmlError(errors.report("the document is not a valid XSLT stylesheet"));
    }
    return XsltStylesheet(std::move(stylesheet));
}

// The stylesheet is compiled again on each call; XMLtoXSLT followed by apply lets one compilation
// serve many inputs.
XsltResult transformViaXSLT(const ElementTree& xmlTree, const ElementTree& xsltTree) {
    return XMLtoXSLT(xsltTree).apply(xmlTree);
}

XsltResult transformFileViaXSLT(const std::filesystem::path& xmlFile,
                                const std::filesystem::path& xsltFile) {
    const ElementTree xmlTree = readXML(xmlFile);
    const ElementTree xsltTree = readXML(xsltFile);
    return transformViaXSLT(xmlTree, xsltTree);
}

}  // namespace ades
