#include "core/obs80/obs80_record_fields.hpp"

#include <array>
#include <optional>
#include <ostream>

#include "core/psv/ades_fields.hpp"
#include "reference/mpc80col/mpc80col_record.hpp"
#include "reference/mpc80coltoxml/mpc80coltoxml_convert.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// Where the reference rules' reference traces go: nowhere, the own engine reports per line.
class DiscardedReport final : public std::ostream {
public:
    DiscardedReport() : std::ostream(nullptr) {}
};

// Whether the own column reader has filled the field already.
bool read_by_columns(AdesFieldId id) {
    return id != AdesFieldId::mode && id != AdesFieldId::notes && ades_member_of(id).has_value();
}

enum class FieldPlace : unsigned char { None, Kept, ArchiveOnly };

// For each field: whether records of `kind` hold it, and only in the archive form.
const std::array<FieldPlace, kAdesFieldCount>& field_places(ObservationKind kind) {
    static const auto table_of = [](ObservationKind of) {
        std::array<FieldPlace, kAdesFieldCount> table{};
        for (const AdesFieldPlace& place : ades_field_order(of)) {
            table[static_cast<std::size_t>(place.id)] = place.archive_only ? FieldPlace::ArchiveOnly : FieldPlace::Kept;
        }
        return table;
    };
    static const std::array<FieldPlace, kAdesFieldCount> optical = table_of(ObservationKind::Optical);
    static const std::array<FieldPlace, kAdesFieldCount> radar = table_of(ObservationKind::Radar);
    return kind == ObservationKind::Radar ? radar : optical;
}

}  // namespace

void prepare_obs80_optical_record(ades::LineRecord& record) {
    DiscardedReport report;
    ades::prepareOpticalRecord(record, report);
}

void store_obs80_record_fields(const ades::LineRecord& record, Observation& observation, Obs80Fields fields,
                               bool compact_read) {
    const std::array<FieldPlace, kAdesFieldCount>& places = field_places(observation.kind);
    // The record holds a few dozen fields: each is looked up once, rather than every field of the
    // record's order looked for in it.
    for (const auto& [name, value] : record) {
        const std::optional<AdesFieldId> id = ades_field_id(name);
        if (!id) continue;
        const FieldPlace place = places[static_cast<std::size_t>(*id)];
        if (place == FieldPlace::None) continue;
        if (place == FieldPlace::ArchiveOnly && fields == Obs80Fields::Submission) continue;
        if (compact_read && read_by_columns(*id)) continue;
        const std::string text = ades::recordValueText(value);
        const std::string_view trimmed = text::trim(text);
        if (trimmed.empty()) {
            if (*id == AdesFieldId::notes) observation.notes.clear();
            continue;
        }
        assign_any_ades_field(observation, *id, trimmed);
    }
}

}  // namespace vantiro
