/*
 * Writes an AstrometryDocument as ADES PSV in two passes. PsvLayout first sees every observation
 * and records, for each kind, which fields any of them carries and whether an optical one has
 * fltr. PsvWriter turns that into fixed column lists. begin writes the version line, the header
 * groups and the first table's column row. add writes rows of the current table's kind only, so
 * write_ades_psv walks the observations again after start_radar_table when both kinds occur.
 * Values a row cannot hold are left out and collected in left_out, while a line break anywhere
 * throws ConversionError.
 */
#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/ades_record.hpp"
#include "core/psv/psv.hpp"
#include "model/context_groups.hpp"
#include "text/line_breaks.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

void append_group(std::string& out, std::string_view group) {
    out += "# ";
    out += group;
    out += '\n';
}

// A PSV value lives on one line: a line break would end its row or keyword line early and turn
// the rest into a line of its own, so such a value is refused rather than written.
[[noreturn]] void refuse_line_break(const std::string& place) {
    throw ConversionError("Cannot write ADES PSV: " + place + " holds a line break, which PSV cannot carry.");
}

void append_keyword(std::string& out, std::string_view group, std::string_view keyword, std::string_view value) {
    // The check runs before any part of the keyword line is appended.
    if (text::contains_line_break(value)) refuse_line_break("the " + std::string(group) + " " + std::string(keyword));
    out += "! ";
    out += keyword;
    out += ' ';
    out += value;
    out += '\n';
}

// The columns of one table: which field each holds.
using PsvColumns = std::vector<AdesFieldId>;

// An id missing from the order gets order.size(), a place after every real one.
std::size_t place_in(std::span<const AdesFieldPlace> order, AdesFieldId id) {
    for (std::size_t at = 0; at < order.size(); ++at) {
        if (order[at].id == id) return at;
    }
    return order.size();
}

// Output for 2017 drops the fields introduced in 2022; every other version keeps all fields.
bool written_in(AdesFieldId id, AdesVersion version) {
    return version != AdesVersion::V2017 || !ades_field_since_2022(id);
}

// The optical table: the compact columns always, in their order, and every other field some
// observation carries at its place in the record's order among them.
PsvColumns optical_columns(const std::vector<bool>& carried, AdesVersion version) {
    PsvColumns columns;
    std::size_t next_place = 0;  // the first place of the record order not yet considered
    // Adds, from next_place up to place, each carried non-compact field, then leaves next_place at
    // place. Example: if the first compact column sits at place 5, carried fields at places 0 to 4
    // come first and next_place becomes 6. A later compact column at place 2 then adds nothing,
    // and the max keeps next_place at 6, so compact columns stay in PSV_COLUMNS order.
    auto add_carried_before = [&](std::size_t place) {
        for (; next_place < place; ++next_place) {
            const AdesFieldId id = kOpticalFieldOrder[next_place].id;
            // Compact fields are skipped here because the loop below pushes each of them
            // unconditionally.
            const bool compact = std::find(PSV_COLUMNS.begin(), PSV_COLUMNS.end(), ades_field_name(id)) != PSV_COLUMNS.end();
            if (!compact && carried[static_cast<std::size_t>(id)] && written_in(id, version)) columns.push_back(id);
        }
    };
    for (const std::string_view name : PSV_COLUMNS) {
        // Every name in PSV_COLUMNS must be a known field id, because the optional is dereferenced
        // unchecked.
        const AdesFieldId id = *ades_field_id(name);
        add_carried_before(place_in(kOpticalFieldOrder, id));
        next_place = std::max(next_place, place_in(kOpticalFieldOrder, id) + 1);
        columns.push_back(id);
    }
    // Picks up the carried fields placed after the last compact column.
    add_carried_before(kOpticalFieldOrder.size());
    return columns;
}

// The radar table: the fields some radar observation carries, in the record's order. A reader
// knows a table's column row by obsTime and a measurement, so obsTime and delay stay in the
// table even when no observation carries them (and none carries doppler either).
PsvColumns radar_columns(std::vector<bool> carried, AdesVersion version) {
    // carried is a copy, so forcing these entries leaves the layout's own flags untouched.
    carried[static_cast<std::size_t>(AdesFieldId::obsTime)] = true;
    // A doppler column already gives the reader a measurement, so delay is forced only without
    // one.
    if (!carried[static_cast<std::size_t>(AdesFieldId::doppler)]) {
        carried[static_cast<std::size_t>(AdesFieldId::delay)] = true;
    }
    PsvColumns columns;
    for (const AdesFieldPlace& place : kRadarFieldOrder) {
        if (carried[static_cast<std::size_t>(place.id)] && written_in(place.id, version)) columns.push_back(place.id);
    }
    return columns;
}

// `with_fltr`: a `fltr` column follows `band`.
void append_column_names(std::string& out, const PsvColumns& columns, bool with_fltr) {
    bool first = true;
    for (const AdesFieldId id : columns) {
        if (!first) out += '|';
        first = false;
        out += ades_field_name(id);
        // The fltr column is inserted right after band, so it appears only when band is among the
        // columns.
        if (with_fltr && id == AdesFieldId::band) out += "|fltr";
    }
    out += '\n';
}

// A field's value in a row, with the compact layout's defaults.
std::string_view row_value(const Observation& observation, AdesFieldId id, std::string& number) {
    // Without an ADES identifier, the trimmed raw_id fills trkSub.
    if (id == AdesFieldId::trkSub && !has_ades_identifier(observation)) return text::trim(observation.raw_id);
    // Only optical observations get the CCD default; an empty radar mode stays empty.
    if (id == AdesFieldId::mode && observation.kind == ObservationKind::Optical && observation.mode.empty()) {
        return "CCD";
    }
    return ades_field_value(observation, id, number);
}

// Why a PSV row cannot hold a value, or null when it can. Readers split a row at every "|" (PSV
// has no quoting they agree on), read a value opening with a double quote either as quoted or as
// it stands, and take a row opening with "#" or "!" for a group or keyword line.
const char* psv_cannot_hold(std::string_view value, bool opens_row) noexcept {
    // The "|" test comes first, so a value that both holds "|" and opens with a quote is reported
    // for the "|".
    if (value.find('|') != std::string_view::npos) return "value holding \"|\" left out (PSV has no quoting)";
    if (value.starts_with('"')) return "value opening with a double quote left out (PSV readers differ on quotes)";
    // Only the first value of a row is at risk: "#12" is left out in the first column but written
    // in any later one.
    if (opens_row && (value.starts_with('#') || value.starts_with('!'))) {
        return "value opening a row with \"#\" or \"!\" left out (the row would read as a header line)";
    }
    return nullptr;
}

void append_sub_fields(std::string& out, std::string_view group, const TextMap& fields,
                       std::initializer_list<std::string_view> order) {
    // Named fields come first in the given order, then the rest in the map's own order; empty
    // values are skipped in both passes.
    for (const std::string_view name : order) {
        const auto found = fields.find(std::string(name));
        if (found != fields.end() && !found->second.empty()) append_keyword(out, group, name, found->second);
    }
    for (const auto& [name, value] : fields) {
        if (std::find(order.begin(), order.end(), name) == order.end() && !value.empty()) {
            append_keyword(out, group, name, value);
        }
    }
}

void append_entries_of(std::string& out, const Header& header, std::string_view group) {
    for (const ContextEntry& entry : header.other_context) {
        // Entries without a key are the text of a group line and are written by
        // append_other_groups instead.
        if (entry.group == group && !entry.key.empty() && !entry.value.empty()) {
            append_keyword(out, group, entry.key, entry.value);
        }
    }
}

// Every other context group in the order first read; a group holding its text itself stands on
// its group line, as often as it was read.
void append_other_groups(std::string& out, const Header& header) {
    for (const ContextGroupItem& item : context_group_order(header)) {
        if (item.text == nullptr) {
            append_group(out, item.group);
            append_entries_of(out, header, item.group);
            continue;
        }
        const std::string& value = item.text->value;
        if (text::contains_line_break(value)) refuse_line_break("the " + std::string(item.group));
        // An empty text writes nothing, not even the group line.
        if (!value.empty()) append_group(out, std::string(item.group) + " " + value);
    }
}

void append_context(std::string& out, const Header& header) {
    // The observatory group is written only when an MPC code exists; its other entries follow
    // mpcCode.
    if (!header.mpc_code.empty()) {
        append_group(out, "observatory");
        append_keyword(out, "observatory", "mpcCode", header.mpc_code);
        append_entries_of(out, header, "observatory");
    }
    // With a name field, every submitter field is written; otherwise the contact text alone stands
    // as the name.
    if (header.submitter_fields.contains("name")) {
        append_group(out, "submitter");
        append_sub_fields(out, "submitter", header.submitter_fields, {"name", "institution", "address", "email"});
    } else if (!header.contact.empty()) {
        append_group(out, "submitter");
        append_keyword(out, "submitter", "name", header.contact);
    }
    if (!header.observers.empty()) {
        append_group(out, "observers");
        for (const std::string& name : header.observers) append_keyword(out, "observers", "name", name);
    }
    if (!header.measurers.empty()) {
        append_group(out, "measurers");
        for (const std::string& name : header.measurers) append_keyword(out, "measurers", "name", name);
    }
    if (!header.telescope_fields.empty()) {
        append_group(out, "telescope");
        append_sub_fields(out, "telescope", header.telescope_fields,
                          {"name", "design", "aperture", "detector", "fRatio", "filter", "arraySize", "pixelScale"});
    }
    append_other_groups(out, header);
    if (!header.comments.empty()) {
        append_group(out, "comment");
        for (const std::string& line : header.comments) append_keyword(out, "comment", "line", line);
    }
}

}  // namespace

// One flag vector per kind, indexed by the numeric kind and holding one flag per field id.
PsvLayout::PsvLayout() : carried_{std::vector<bool>(kAdesFieldCount), std::vector<bool>(kAdesFieldCount)} {}

void PsvLayout::add(const Observation& observation) {
    const auto kind = static_cast<std::size_t>(observation.kind);
    seen_[kind] = true;
    std::vector<bool>& carried = carried_[kind];
    for (const AdesFieldValue& entry : observation.fields) {
        // A value of only white space does not count as carried.
        if (!text::trim(entry.value.view()).empty()) carried[static_cast<std::size_t>(entry.id)] = true;
    }
    // The members outside the compact columns.
    if (!text::trim(observation.discovery).empty()) carried[static_cast<std::size_t>(AdesFieldId::disc)] = true;
    // fltr_ is set only by optical observations.
    if (observation.kind == ObservationKind::Optical && !observation.fltr.empty()) fltr_ = true;
    if (observation.kind == ObservationKind::Radar) {
        for (const AdesFieldPlace& place : kRadarFieldOrder) {
            // Every field of the radar order counts when ades_field_value gives it non-empty text,
            // wherever the observation holds it.
            if (!ades_field_value(observation, place.id, number_).empty()) {
                carried[static_cast<std::size_t>(place.id)] = true;
            }
        }
    }
}

PsvWriter::PsvWriter(TextOutput& output, AdesVersion version, const PsvLayout& layout)
    : output_(output),
      version_(version),
      optical_table_(!layout.has_radar() || layout.has_optical()),
      radar_table_(layout.has_radar()),
      optical_columns_(optical_columns(layout.carried(ObservationKind::Optical), version)),
      radar_columns_(radar_columns(layout.carried(ObservationKind::Radar), version)),
      fltr_(layout.carries_fltr() && version != AdesVersion::V2017),
      table_(optical_table_ ? ObservationKind::Optical : ObservationKind::Radar) {}

void PsvWriter::begin(const Header& header) {
    std::string& out = output_.text();
    out += "# version=";
    out += version_text(version_);
    out += '\n';
    append_context(out, header);
    append_column_names(out, columns(), fltr_column());
}

void PsvWriter::add(const Observation& observation, std::size_t line_number) {
    // Counts every observation passed in, including those of the other kind, so a line break
    // message names the position within the current pass.
    ++observations_;
    if (observation.kind != table_) return;
    append_row(observation, line_number);
    // record_done follows only rows actually written.
    output_.record_done();
}

void PsvWriter::append_row(const Observation& observation, std::size_t line_number) {
    std::string& out = output_.text();
    bool first = true;
    for (const AdesFieldId id : columns()) {
        const std::string_view value = row_value(observation, id, number_);
        if (text::contains_line_break(value)) {
            refuse_line_break("the " + std::string(ades_field_name(id)) + " of observation " +
                              std::to_string(observations_));
        }
        if (!first) out += '|';
        // Only the first column's value opens the row and so faces the "#" and "!" test.
        append_value(out, value, first, ades_field_name(id), observation, line_number);
        first = false;
        if (id == AdesFieldId::band && fltr_column()) {
            out += '|';
            append_value(out, observation.fltr, false, "fltr", observation, line_number);
        }
    }
    out += '\n';
}

void PsvWriter::append_value(std::string& out, std::string_view value, bool opens_row, std::string_view field,
                             const Observation& observation, std::size_t line_number) {
    // A value left out still leaves its delimiters, so the row's later values stay under their
    // columns.
    if (const char* const reason = psv_cannot_hold(value, opens_row)) {
        left_out_.add(reason, line_number, observation, field, value);
    } else {
        out += value;
    }
}

void PsvWriter::LeftOutValues::add(std::string_view reason, std::size_t line_number, const Observation& observation,
                                   std::string_view field, std::string_view value) {
    for (SkippedLine& entry : lines) {
        // Matching the reason followed by ":" keeps one entry per reason. A second value with the
        // same reason raises the count, and the first value and line number are kept.
        if (entry.reason.starts_with(reason) && entry.reason.size() > reason.size() && entry.reason[reason.size()] == ':') {
            ++entry.count;
            return;
        }
    }
    lines.push_back(SkippedLine{line_number,
                                std::string(reason) + ": " + std::string(field) + " \"" + std::string(value) +
                                    "\" of " + observation.best_id(),
                                {}});
}

// True only while the optical table is being written and radar observations exist.
bool PsvWriter::radar_table_follows() const noexcept { return table_ == ObservationKind::Optical && radar_table_; }

void PsvWriter::start_radar_table() {
    table_ = ObservationKind::Radar;
    // Restarts the count so line break messages number the radar pass from one.
    observations_ = 0;
    append_column_names(output_.text(), columns(), fltr_column());
}

std::string write_ades_psv(const AstrometryDocument& document, AdesVersion version) {
    StringOutput output;
    write_ades_psv(document, version, output);
    return std::move(output).take();
}

void write_ades_psv(const AstrometryDocument& document, AdesVersion version, TextOutput& output,
                    SkippedLines* left_out) {
    // A size guess: 1,000 observations reserve 256 + 128,000 bytes.
    output.expect(256 + document.observations.size() * 128);
    PsvLayout layout;
    for (const Observation& observation : document.observations) layout.add(observation);
    PsvWriter writer(output, version, layout);
    writer.begin(document.header);
    for (const Observation& observation : document.observations) writer.add(observation);
    if (writer.radar_table_follows()) {
        writer.start_radar_table();
        for (const Observation& observation : document.observations) writer.add(observation);
    }
    // Appends to whatever the caller's list already holds.
    if (left_out != nullptr) left_out->insert(left_out->end(), writer.left_out().begin(), writer.left_out().end());
}

}  // namespace vantiro
