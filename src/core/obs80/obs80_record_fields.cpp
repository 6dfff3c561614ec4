#include "core/obs80/obs80_record_fields.hpp"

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

}  // namespace

void prepare_obs80_optical_record(ades::LineRecord& record) {
    DiscardedReport report;
    ades::prepareOpticalRecord(record, report);
}

void store_obs80_record_fields(const ades::LineRecord& record, Observation& observation, Obs80Fields fields,
                               bool compact_read) {
    for (const AdesFieldPlace& place : ades_field_order(observation.kind)) {
        if (place.archive_only && fields == Obs80Fields::Submission) continue;
        if (compact_read && read_by_columns(place.id)) continue;
        const auto found = record.find(ades_field_name(place.id));
        if (found == record.end()) continue;
        const std::string text = ades::recordValueText(found->second);
        const std::string_view trimmed = text::trim(text);
        if (trimmed.empty()) {
            if (place.id == AdesFieldId::notes) observation.notes.clear();
            continue;
        }
        assign_any_ades_field(observation, place.id, trimmed);
    }
}

}  // namespace vantiro
