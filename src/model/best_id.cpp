#include "model/document.hpp"

#include "text/whitespace.hpp"

namespace vantiro {

std::string Observation::best_id() const {
    for (const std::string* candidate : {&perm_id, &prov_id, &art_sat, &trk_sub}) {
        if (!candidate->empty()) return *candidate;
    }
    return std::string(text::trim(raw_id));
}

}  // namespace vantiro
