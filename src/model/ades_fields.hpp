#pragma once
// The ADES fields of one observation beyond those Observation names, held in field order.
// Most observations carry none or a few, so they live in a small sorted list rather than a slot
// per field; clearing it keeps its storage, so a record refilled for every observation of a
// stream allocates only while its largest observation grows.

#include <optional>
#include <string_view>
#include <vector>

#include "model/ades_field_table.hpp"
#include "model/compact_text.hpp"

namespace vantiro {

// The field an ADES element or column name stands for (exact, case-sensitive).
std::optional<AdesFieldId> ades_field_id(std::string_view name) noexcept;
std::string_view ades_field_name(AdesFieldId id) noexcept;
bool ades_field_since_2022(AdesFieldId id) noexcept;

struct AdesFieldValue {
    AdesFieldId id;
    CompactText value;

    friend bool operator==(const AdesFieldValue&, const AdesFieldValue&) = default;
};

class AdesFieldValues {
public:
    // The value of `id`; empty when absent.
    std::string_view get(AdesFieldId id) const noexcept;
    bool has(AdesFieldId id) const noexcept { return find(id) != nullptr; }
    // Sets or replaces the value of `id`.
    void set(AdesFieldId id, std::string_view value);
    void erase(AdesFieldId id) noexcept;
    void clear() noexcept { values_.clear(); }
    bool empty() const noexcept { return values_.empty(); }
    std::size_t size() const noexcept { return values_.size(); }

    auto begin() const noexcept { return values_.begin(); }
    auto end() const noexcept { return values_.end(); }

    friend bool operator==(const AdesFieldValues&, const AdesFieldValues&) = default;

private:
    const AdesFieldValue* find(AdesFieldId id) const noexcept;

    std::vector<AdesFieldValue> values_;  // sorted by id, one entry per id
};

}  // namespace vantiro
