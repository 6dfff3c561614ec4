/*
 * Picks the identifier to show for an observation by a fixed order of preference.
 */
#include "model/document.hpp"

#include "text/whitespace.hpp"

namespace vantiro {

std::string Observation::best_id() const {
    // The order decides ties: an observation carrying both perm_id and prov_id yields perm_id.
    for (const CompactText* candidate : {&perm_id, &prov_id, &art_sat, &trk_sub}) {
        if (!candidate->empty()) return candidate->str();
    }
    return std::string(text::trim(raw_id));
}

}  // namespace vantiro
