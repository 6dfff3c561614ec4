#pragma once
// Complete ADES XML documents written one after the other into one text.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace vantiro {

// Each document from its optional XML declaration to the first closing tag of `ades` (any letter
// case, any prefix), trimmed, in text order.
std::vector<std::string_view> find_ades_documents(std::string_view text);

// Whether the prolog of an XML text (what stands before its root element: the XML declaration,
// comments, processing instructions) declares a document type, the one place such a
// declaration may stand. Reads no further than the root's start tag.
bool prolog_declares_document_type(std::string_view text) noexcept;

// Where the first tag after an XML text's declaration, comments and processing instructions
// begins: the root's start tag, or a document type declaration. Nothing when there is no such
// tag or a comment or instruction is left open.
std::optional<std::size_t> first_tag_after_prolog(std::string_view text) noexcept;

}  // namespace vantiro
