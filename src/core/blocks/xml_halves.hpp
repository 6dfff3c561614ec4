#pragma once
// Where an ADES XML document whose root holds many obsBlock children may be cut in two, so that
// the halves can be read at once, each as a document of its own: the start tag of an obsBlock
// near the middle, and the root's start and end tags that wrap each half. Found by a plain text
// search, so a cut may fall where no obsBlock child of the root starts (inside a comment, a
// deeper element); that shows when the first half is read, whose end tag then does not close it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vantiro {

struct XmlHalves {
    std::size_t cut = 0;              // the '<' of the obsBlock start tag that begins the second half
    std::string_view root_start_tag;  // as it stands in the text
    std::string root_end_tag;         // "</" and the root's name and ">"
};

// Nothing when the text has no cut: no root start tag before an obsBlock start tag in its second
// half, or more than `most_blocks` obsBlock tags (a second half of many small blocks keeps a
// document per block until the first half is read).
std::optional<XmlHalves> find_xml_halves(std::string_view text, std::size_t most_blocks);

}  // namespace vantiro
