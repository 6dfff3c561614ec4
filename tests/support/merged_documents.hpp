#pragma once
// Merging whole documents, for tests that compare the engine's merge with merging the blocks of an
// input one by one: a list of documents, or the obsBlock elements of one XML text in a single pass.

#include <optional>
#include <string_view>
#include <vector>

#include "model/document.hpp"
#include "text/progress.hpp"

namespace vantiro {

// The documents merged in order, as the engine merges the blocks of one input.
AstrometryDocument merge_documents(std::vector<AstrometryDocument> documents);

// The merged document of a text that is one ADES document with several obsBlock children: the
// document merging every block cut out of the text would give, read without cutting the blocks
// out and without a separate pass to find them. Empty when the text is not of that kind (a
// single block, several documents, a root that is not ades) or declares a DTD, whose entities a
// block cut out of it would not know.
std::optional<AstrometryDocument> read_xml_obs_blocks_merged(std::string_view text,
                                                             text::ProgressSink* progress = nullptr);

}  // namespace vantiro
