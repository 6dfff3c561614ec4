#pragma once
// Where the XML writer finds each field of an observation's record: worked out once per record
// kind and version, so that writing an observation looks up no field by name or id.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/ades_field_table.hpp"
#include "model/document.hpp"

namespace vantiro {

// Where the value of a field comes from.
enum class FieldSource : std::uint8_t {
    Text,        // a text member of Observation
    Identifier,  // trk_sub, or raw_id for an observation without an identifier of its own
    Mode,        // mode, "CCD" when empty (optical records)
    Station,     // stn, the context's station when empty (optical records)
    Angle,       // ra_deg or dec_deg, a number
    Other,       // the entry of Observation::fields
};

struct PlannedField {
    std::string_view name;
    AdesFieldId id;
    FieldSource source;
    CompactText Observation::*text = nullptr;             // for Text, Identifier, Mode and Station
    std::optional<double> Observation::*angle = nullptr;  // for Angle
};

// The fields of one record kind that one ADES version has, in the record's order.
class RecordPlan {
public:
    RecordPlan(ObservationKind kind, bool version_2017);

    // Every field.
    std::span<const PlannedField> all() const noexcept { return all_; }
    // The fields Observation names, all an observation with empty `fields` can hold.
    std::span<const PlannedField> named() const noexcept { return named_; }

private:
    std::vector<PlannedField> all_;
    std::vector<PlannedField> named_;
};

}  // namespace vantiro
