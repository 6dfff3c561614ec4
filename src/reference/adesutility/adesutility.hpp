#pragma once
// The toolkit's ADES services: the data-file paths, the master tables, building elements in
// master-table order and fixed-width layout (adesutility_padding). Also makes the XML layer
// (xmlutility) available to its callers.

#include <string_view>
#include <vector>

#include "reference/adesutility/adesutility_padding.hpp"
#include "reference/adesutility/adesutility_paths.hpp"
#include "reference/adesutility/adesutility_tables.hpp"
#include "reference/xmlutility/xmlutility.hpp"

namespace ades {

// A new element `tag` holding `elements`, put in the order of allowedElementDict[tag]. Of two
// elements with the same tag the later one is taken and the earlier one dropped. Throws
// AdesError "tag T has extra elements{...}" for tags the element may not hold and
// "tag T is missing required elements {...}" for required ones that are absent, and
// std::out_of_range when the tables have no entry for `tag`.
Element makeADESElement(std::string_view tag, const std::vector<Element>& elements,
                        const AdesTables& tables);
// The same with the process-wide tables (getAdesTables).
Element makeADESElement(std::string_view tag, const std::vector<Element>& elements);

}  // namespace ades
