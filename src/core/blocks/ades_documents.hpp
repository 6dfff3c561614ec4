#pragma once
// Complete ADES XML documents written one after the other into one text.

#include <string_view>
#include <vector>

namespace vantiro {

// Each document from its optional XML declaration to the first closing tag of `ades` (any letter
// case, any prefix), trimmed, in text order.
std::vector<std::string_view> find_ades_documents(std::string_view text);

}  // namespace vantiro
