#pragma once
// Merging the obsBlock blocks of one ADES XML document in a single pass over its text.

#include <optional>
#include <string_view>

#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// The merged document of a text that is one ADES document with several obsBlock children: the
// document merging every block cut out of the text would give, read without cutting the blocks
// out and without a separate pass to find them. Empty when the text is not of that kind (a
// single block, several documents, a root that is not ades) or declares a DTD, whose entities a
// block cut out of it would not know; such texts go the way of the other block kinds.
std::optional<AstrometryDocument> read_xml_obs_blocks_merged(std::string_view text,
                                                             text::ProgressSink* progress = nullptr);

}  // namespace vantiro
