#pragma once
// Merging whole documents, for tests that compare the engine's merge with merging the blocks of an
// input one by one.

#include <vector>

#include "model/document.hpp"

namespace vantiro {

// The documents merged in order, as the engine merges the blocks of one input.
AstrometryDocument merge_documents(std::vector<AstrometryDocument> documents);

}  // namespace vantiro
