#include "support/merged_documents.hpp"

#include <utility>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks/ades_documents.hpp"
#include "core/blocks/merge.hpp"
#include "core/blocks/xml_blocks.hpp"

namespace vantiro {
namespace {

// Merges every block as it is read, its observations appended straight to the merged list.
class MergingBlockSink final : public ObsBlockSink {
public:
    explicit MergingBlockSink(DocumentMerger& merger) noexcept : merger_(merger), list_(merger.observations()) {}
    ObservationSink& observations() override { return list_; }
    void add_block(AstrometryDocument block, std::size_t count) override {
        merger_.add_appended(std::move(block), merger_.observations().size() - count);
    }

private:
    DocumentMerger& merger_;
    ObservationList list_;
};

}  // namespace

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

std::optional<AstrometryDocument> read_xml_obs_blocks_merged(std::string_view text, text::ProgressSink* progress) {
    if (text.find("<!DOCTYPE") != std::string_view::npos || !may_hold_two_obs_blocks(text) ||
        find_ades_documents(text).size() > 1) {
        return std::nullopt;
    }
    DocumentMerger merger(ades_xml_observations_at_most(text));
    MergingBlockSink merging(merger);
    if (!parse_ades_xml_obs_blocks(text, merging, progress)) {
        return std::nullopt;
    }
    AstrometryDocument merged = std::move(merger).finish();
    if (progress != nullptr) {
        progress->report(merged.observations.size(), text.size());
    }
    return merged;
}

}  // namespace vantiro
