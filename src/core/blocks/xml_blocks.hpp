#pragma once
// The blocks of an ADES XML text: whole documents written one after the other, or else the
// obsBlock elements of one document.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// Each block as a complete ADES document. A text with one block or none gives the text itself.
std::vector<std::string> _split_xml_blocks(std::string_view text);

// The number of texts _split_xml_blocks gives, without building them.
std::size_t count_xml_blocks(std::string_view text);

}  // namespace vantiro
