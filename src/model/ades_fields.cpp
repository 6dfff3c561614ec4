/*
 * Maps ADES field names to field ids and keeps an observation's extra field values in a vector
 * sorted by id. Name lookup binary-searches an index of name and id pairs that is built and sorted
 * on first use. get, has, set and erase all binary-search values_ by id, and set inserts at the
 * found position, so the list stays sorted with at most one entry per id.
 */
#include "model/ades_fields.hpp"

#include <algorithm>
#include <utility>

namespace vantiro {
namespace {

using NameIndex = std::array<std::pair<std::string_view, AdesFieldId>, kAdesFieldCount>;

// Pairs sort by name first, which is the order the lower_bound in ades_field_id relies on.
NameIndex sorted_names() {
    NameIndex index{};
    for (std::size_t at = 0; at < kAdesFieldCount; ++at) {
        index[at] = {kAdesFields[at].name, static_cast<AdesFieldId>(at)};
    }
    std::sort(index.begin(), index.end());
    return index;
}

// The ordering lower_bound uses over values_, comparing entries by id alone.
bool id_before(const AdesFieldValue& entry, AdesFieldId id) noexcept { return entry.id < id; }

}  // namespace

std::optional<AdesFieldId> ades_field_id(std::string_view name) noexcept {
    // Built on the first call only; a function-local static is initialized once even when several
    // threads make that first call.
    static const NameIndex index = sorted_names();
    const auto found = std::lower_bound(index.begin(), index.end(), name,
                                        [](const auto& entry, std::string_view key) { return entry.first < key; });
    // An exact, case-sensitive match is required, since lower_bound alone finds only the first
    // name not less than the key.
    if (found == index.end() || found->first != name) return std::nullopt;
    return found->second;
}

// `id` indexes kAdesFields directly with no range check, so it must be a valid enumerator below
// kAdesFieldCount.
std::string_view ades_field_name(AdesFieldId id) noexcept { return kAdesFields[static_cast<std::size_t>(id)].name; }

bool ades_field_since_2022(AdesFieldId id) noexcept {
    return kAdesFields[static_cast<std::size_t>(id)].since_2022;
}

const AdesFieldValue* AdesFieldValues::find(AdesFieldId id) const noexcept {
    const auto found = std::lower_bound(values_.begin(), values_.end(), id, id_before);
    return found != values_.end() && found->id == id ? &*found : nullptr;
}

std::string_view AdesFieldValues::get(AdesFieldId id) const noexcept {
    const AdesFieldValue* entry = find(id);
    return entry == nullptr ? std::string_view() : entry->value.view();
}

// Replacing an existing entry keeps one entry per id; otherwise inserting at the lower_bound
// position keeps the vector sorted, shifting every later entry by one.
void AdesFieldValues::set(AdesFieldId id, std::string_view value) {
    const auto found = std::lower_bound(values_.begin(), values_.end(), id, id_before);
    if (found != values_.end() && found->id == id) {
        found->value = value;
        return;
    }
    values_.insert(found, AdesFieldValue{id, CompactText(value)});
}

// Erasing an id that is not present does nothing.
void AdesFieldValues::erase(AdesFieldId id) noexcept {
    const auto found = std::lower_bound(values_.begin(), values_.end(), id, id_before);
    if (found != values_.end() && found->id == id) values_.erase(found);
}

}  // namespace vantiro
