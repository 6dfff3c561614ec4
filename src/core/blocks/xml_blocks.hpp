#pragma once
// The blocks of an ADES XML text: whole documents written one after the other, or else the
// obsBlock elements of one document.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantiro {

// Where the blocks of an XML text are. With several documents, each is a block as it stands in
// the text; otherwise each obsBlock child of the ADES root is one, wrapped in a copy of the root
// start tag (preceded by the document type declaration, when the document has one).
// Both lists empty: the text is one block.
struct XmlBlockPlaces {
    std::vector<std::string_view> documents;
    std::string_view root_start_tag;
    std::string root_close_tag;
    std::vector<std::string_view> obs_blocks;
};

XmlBlockPlaces locate_xml_blocks(std::string_view text);

// False when the text holds fewer than two obsBlock start tags, so that there is nothing to cut
// and no parse is needed. It may count too many (a long prefix, a name that ends in obsBlock),
// never too few.
bool may_hold_two_obs_blocks(std::string_view text) noexcept;

}  // namespace vantiro
