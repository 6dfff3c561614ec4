/*
 * Lists a header's other context groups for writers in the order first read, giving each entry
 * that holds its own text an item of its own and each group of named entries a single item.
 */
#include "model/context_groups.hpp"

#include <algorithm>

namespace vantiro {

std::vector<ContextGroupItem> context_group_order(const Header& header) {
    std::vector<ContextGroupItem> items;
    // Seeding the list with "observatory" makes named observatory entries count as already seen;
    // observatory entries holding their own text are skipped on the line below.
    std::vector<std::string_view> named_groups{"observatory"};
    for (const ContextEntry& entry : header.other_context) {
        if (entry.key.empty()) {
            if (entry.group != "observatory") items.push_back(ContextGroupItem{entry.group, &entry});
            continue;
        }
        if (std::ranges::find(named_groups, entry.group) != named_groups.end()) continue;
        named_groups.push_back(entry.group);
        items.push_back(ContextGroupItem{entry.group, nullptr});
    }
    return items;
}

}  // namespace vantiro
