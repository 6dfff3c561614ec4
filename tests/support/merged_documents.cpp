/*
 * Counts the observations of all documents first, so DocumentMerger knows the total up front. It
 * then adds each document in order and returns the finished merge.
 */
#include "support/merged_documents.hpp"

#include <utility>

#include "core/blocks/merge.hpp"

namespace vantiro {

AstrometryDocument merge_documents(std::vector<AstrometryDocument> documents) {
    std::size_t observations = 0;
    for (const AstrometryDocument& document : documents) {
        observations += document.observations.size();
    }
    DocumentMerger merger(observations);
    for (AstrometryDocument& document : documents) {
        merger.add(std::move(document));
    }
    return std::move(merger).finish();
}

}  // namespace vantiro
