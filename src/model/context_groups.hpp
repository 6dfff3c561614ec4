#pragma once
// The order in which writers put a header's other context groups.

#include <string_view>
#include <vector>

#include "model/document.hpp"

namespace vantiro {

// One group as a writer puts it: a group holding its text itself (`text` set), or a group of
// named entries (`text` null), all of whose entries go under it.
struct ContextGroupItem {
    std::string_view group;
    const ContextEntry* text = nullptr;
};

// The header's other context groups except `observatory`, in the order first read: every entry
// that holds its text itself as an item of its own, so that none of several such entries of one
// group is lost, and each group of named entries once, where its first entry stands.
std::vector<ContextGroupItem> context_group_order(const Header& header);

}  // namespace vantiro
