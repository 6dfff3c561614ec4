#pragma once
// XSLT stylesheets: compiling them and applying them to element trees.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "reference/xmlutility/xmlutility_element.hpp"
#include "reference/xmlutility/xmlutility_handles.hpp"

namespace ades {

// What applying a stylesheet gives: the result document and the text that the stylesheet's
// output settings make of it (for a text-output stylesheet the text is all there is).
class XsltResult {
public:
    XsltResult(std::optional<ElementTree> tree, std::string text)
        : tree_(std::move(tree)), text_(std::move(text)) {}

    bool hasTree() const noexcept { return tree_.has_value(); }
    // The result tree. Throws XmlError when the result has no root element.
    const ElementTree& tree() const;
    // The serialised result, exactly as the stylesheet output it.
    const std::string& toString() const noexcept { return text_; }

private:
    std::optional<ElementTree> tree_;
    std::string text_;
};

// A compiled stylesheet. Transformations may not write files or use the network; documents
// that a stylesheet loads are parsed like every other input (no external entities).
class XsltStylesheet {
public:
    explicit XsltStylesheet(xml::StylesheetPtr stylesheet) noexcept
        : stylesheet_(std::move(stylesheet)) {}

    // Throws XmlError with the library's messages when the transformation fails.
    XsltResult apply(const ElementTree& document) const;

private:
    xml::StylesheetPtr stylesheet_;
};

// Compiles the stylesheet held by `xsltTree` (its relative imports resolve against the file
// it was read from). Throws XmlError when it is not a valid XSLT stylesheet.
XsltStylesheet XMLtoXSLT(const ElementTree& xsltTree);

// Compiles `xsltTree` anew and applies it to `xmlTree`.
XsltResult transformViaXSLT(const ElementTree& xmlTree, const ElementTree& xsltTree);

// The same for two files, both read with readXML.
XsltResult transformFileViaXSLT(const std::filesystem::path& xmlFile,
                                const std::filesystem::path& xsltFile);

}  // namespace ades
