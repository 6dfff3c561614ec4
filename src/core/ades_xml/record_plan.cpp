/*
 * Works out, for one record kind and ADES version, the ordered fields and where each value is read
 * from. The writer then resolves field ids once per plan rather than once per observation.
 * planned_field classifies one id. The constructor walks the kind's field order, skips fields a
 * 2017 document lacks, and also keeps the fields backed by an Observation member.
 */
#include "core/ades_xml/record_plan.hpp"

#include "core/psv/ades_fields.hpp"
#include "model/ades_fields.hpp"

namespace vantiro {
namespace {

PlannedField planned_field(AdesFieldId id, ObservationKind kind) {
    PlannedField field{ades_field_name(id), id, FieldSource::Other};
    const std::optional<AdesField> member = ades_member_of(id);
    // An id with no Observation member keeps source Other and is read from Observation::fields.
    if (!member) return field;
    if (*member == AdesField::Ra || *member == AdesField::Dec) {
        field.source = FieldSource::Angle;
        field.angle = *member == AdesField::Ra ? &Observation::ra_deg : &Observation::dec_deg;
        return field;
    }
    const bool optical = kind == ObservationKind::Optical;
    field.text = ades_text_member(*member);
    field.source = *member == AdesField::TrkSub            ? FieldSource::Identifier
                   : optical && *member == AdesField::Mode ? FieldSource::Mode
                   : optical && *member == AdesField::Stn  ? FieldSource::Station
                                                           : FieldSource::Text;
    return field;
}

}  // namespace

RecordPlan::RecordPlan(ObservationKind kind, bool version_2017) {
    for (const AdesFieldPlace& place : ades_field_order(kind)) {
        if (version_2017 && ades_field_since_2022(place.id)) continue;
        const PlannedField field = planned_field(place.id, kind);
        all_.push_back(field);
        if (field.source != FieldSource::Other) named_.push_back(field);
    }
}

}  // namespace vantiro
