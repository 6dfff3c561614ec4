/*
 * Turns a PSV column header into assignments, one per place a value is stored, so each row is
 * copied into the one shared record_ through pointers to members rather than by name. The
 * constructor plans every column once, sorting each into an angle, a text member or a field of
 * record_.fields. read_row then overwrites record_ from a row and finishes it.
 */
#include "core/psv/psv_column_plan.hpp"

#include <algorithm>
#include <utility>

#include "core/psv/ades_fields.hpp"
#include "text/numbers.hpp"

namespace vantiro {

PsvColumnPlan::PsvColumnPlan(std::vector<std::string> names) : names_(std::move(names)) {
    // Found before any column is planned, so a fltr column ahead of band already knows band is
    // present.
    const bool has_band = std::find(names_.begin(), names_.end(), "band") != names_.end();
    assignments_.reserve(names_.size() + 1);
    for (std::size_t column = 0; column < names_.size(); ++column) plan_column(column, has_band);
}

void PsvColumnPlan::plan_column(std::size_t column, bool has_band) {
    const std::string& name = names_[column];
    const std::optional<AdesField> member = ades_field_named(name);
    if (member == AdesField::Ra || member == AdesField::Dec) {
        Assignment angle{column};
        angle.angle = member == AdesField::Ra ? &Observation::ra_deg : &Observation::dec_deg;
        assignments_.push_back(angle);
    } else if (member == AdesField::Fltr) {
        // `fltr` is kept as it is, and stands in for a missing `band`.
        if (!has_band) add_text(column, ades_text_member(AdesField::Fltr));
        add_text(column, &Observation::fltr);
    } else if (member) {
        add_text(column, ades_text_member(*member));
    } else if (const std::optional<AdesFieldId> other = ades_field_id(name)) {
        Assignment field{column};
        field.other = *other;
        assignments_.push_back(field);
        // The kind is set to radar here and never set back.
        if (*other == AdesFieldId::trx || *other == AdesFieldId::delay || *other == AdesFieldId::doppler) {
            record_.kind = ObservationKind::Radar;
        }
    }
}

void PsvColumnPlan::add_text(std::size_t column, CompactText Observation::*member) {
    Assignment text{column};
    text.text = member;
    assignments_.push_back(text);
}

std::optional<std::size_t> PsvColumnPlan::read_row(std::span<const std::string_view> row) {
    // Other fields are set only for non-empty values, so without clearing, the previous row's
    // values would remain.
    record_.fields.clear();
    std::optional<std::size_t> left_out;
    for (const Assignment& assignment : assignments_) {
        const std::string_view value = assignment.column < row.size() ? row[assignment.column] : std::string_view();
        if (assignment.text != nullptr) {
            record_.*assignment.text = value;
        } else if (assignment.angle != nullptr) {
            std::optional<double>& angle = record_.*assignment.angle;
            angle = text::parse_double(value);
            // An empty value leaves the angle unset without a report.
            if (!angle && !value.empty() && !left_out) left_out = assignment.column;
        } else if (!value.empty()) {
            record_.fields.set(assignment.other, value);
        }
    }
    finish_ades_observation(record_);
    return left_out;
}

}  // namespace vantiro
