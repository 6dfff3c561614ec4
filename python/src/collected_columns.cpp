/*
 * Builds typed columns from a stream of observations. add sends each field through put, which
 * finds or lazily creates the column, pads it to the current row and appends one value. The row
 * index is rows(), the count of kinds pushed so far, and add pushes the kind last, so every put
 * for one observation lands on the same row. A value that fails to parse becomes NaN or NaT with a
 * note. A number or time whose text the stored value would not give back keeps that text by row.
 * finish must run after the last add so that every column has rows() values.
 */
#include "collected_columns.hpp"

#include <cmath>
#include <memory>

#include "core/obs80/obs80_dates.hpp"
#include "core/psv/ades_fields.hpp"
#include "text/numbers.hpp"
#include "text/whitespace.hpp"

namespace vantiro::python {
namespace {

// A radar kind decides first. Otherwise an empty or blank sys means optical, one starting with
// ICRF means satellite, and any other means roving.
ObservationClass class_of(const Observation& observation) {
    if (observation.kind == ObservationKind::Radar) return ObservationClass::Radar;
    const std::string_view system = text::trim(observation.fields.get(AdesFieldId::sys));
    if (system.empty()) return ObservationClass::Optical;
    return system.starts_with("ICRF") ? ObservationClass::Satellite : ObservationClass::Roving;
}

// For example, a mag value of "abc" gives the field's name followed by " value is not a number,
// read as NaN: abc".
std::string value_note(AdesFieldId field, std::string_view value, std::string_view kept_as) {
    return std::string(ades_field_name(field)) + " value is not a " +
           (kept_as == "NaT" ? "time" : "number") + ", read as " + std::string(kept_as) + ": " + std::string(value);
}

// Whether the shortest decimal of the number `text` stands for is `text` itself: a minus sign at
// most, no exponent, no leading zero, no trailing zero in a fraction, and no more than the 15
// significant digits a double always gives back.
bool is_shortest_form(std::string_view text) {
    // Only a leading minus is stripped. A leading plus stays and fails the digit test below, so
    // "+5" is not the shortest form.
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    // "05" and ".5" fail here; "0.5" passes, because its single zero is the whole part.
    if (whole.empty() || (whole.size() > 1 && whole.front() == '0')) return false;
    // A point needs digits after it and must not end in zero, so "18." and "18.0" both fail.
    if (point != std::string_view::npos && (point + 1 == text.size() || text.back() == '0')) return false;
    std::size_t significant = 0;
    for (const char c : text) {
        if (c == '.') continue;
        if (c < '0' || c > '9') return false;
        // Leading zeros are not counted: "0.00123" has 3 significant digits, while
        // "1234567890123456" has 16 and fails.
        if (significant > 0 || c != '0') ++significant;
    }
    return significant <= 15;
}

// Whether writing the time gives `text` back: milliseconds, or microseconds where the time has them.
bool is_shortest_form(std::string_view text, std::int64_t micros) {
    // Only the layout is checked. A time in whole milliseconds needs 24 characters, as in
    // "2024-01-02T03:04:05.678Z"; any other time needs 27, with six decimals. T, the point and Z
    // must sit in their places.
    const std::size_t size = micros % 1000 == 0 ? 24 : 27;
    return text.size() == size && text[10] == 'T' && text[19] == '.' && text.back() == 'Z';
}

// The two vectors grow together, so index i of one matches index i of the other. Rows arrive in
// order because add only moves forward.
void keep_written(Column& column, std::size_t row, std::string_view text) {
    column.written_rows.push_back(static_cast<std::uint32_t>(row));
    column.written_texts.emplace_back(text);
}

}  // namespace

// Gives a code for the text, adding the text on first sight: "568", "568", "F51" give 1, 1, 2. An
// empty text gives 0 and leaves last_ unchanged.
std::uint32_t TextDictionary::code(std::string_view text) {
    if (text.empty()) return 0;
    // values_[0] is empty, so the starting last_ of 0 never matches a non-empty text.
    if (values_[last_] == text) return last_;
    const auto found = codes_.find(text);
    if (found != codes_.end()) return last_ = found->second;
    const auto code = last_ = static_cast<std::uint32_t>(values_.size());
    values_.emplace_back(text);
    // The key is a view of the string just stored in the deque, which keeps its place as later
    // texts are appended.
    codes_.emplace(values_.back(), code);
    return code;
}

std::size_t Column::size() const noexcept {
    switch (type) {
        case ColumnType::Number: return numbers.size();
        case ColumnType::Time: return times.size();
        case ColumnType::Text: return codes.size();
    }
    return 0;
}

// resize also shrinks. A column that already has a value for the current row loses it, so a second
// put of the same field in one observation replaces the first value.
void Column::pad_to(std::size_t rows) {
    switch (type) {
        case ColumnType::Number: numbers.resize(rows, std::nan("")); return;
        case ColumnType::Time: times.resize(rows, kNoTime); return;
        case ColumnType::Text: codes.resize(rows, 0); return;
    }
}

// Columns are made on first use only, so a field that no observation carries stays null.
// expected_rows_ reserves room once in that column's vector.
Column& CollectedColumns::column_for(AdesFieldId field) {
    std::unique_ptr<Column>& column = columns_[static_cast<std::size_t>(field)];
    if (column) return *column;
    column = std::make_unique<Column>();
    column->type = column_type(field);
    switch (column->type) {
        case ColumnType::Number: column->numbers.reserve(expected_rows_); break;
        case ColumnType::Time: column->times.reserve(expected_rows_); break;
        case ColumnType::Text: column->codes.reserve(expected_rows_); break;
    }
    return *column;
}

// The value is already a double, so no text is parsed and no written form is kept.
void CollectedColumns::put_number(AdesFieldId field, double value) {
    Column& column = column_for(field);
    column.pad_to(rows());
    column.numbers.push_back(value);
}

void CollectedColumns::put(AdesFieldId field, std::string_view value, std::size_t line_number) {
    // A blank value adds nothing, and the row stays absent until padding fills it.
    value = text::trim(value);
    if (value.empty()) return;
    Column& column = column_for(field);
    column.pad_to(rows());
    switch (column.type) {
        case ColumnType::Text:
            column.codes.push_back(column.texts.code(value));
            return;
        case ColumnType::Number: {
            const std::optional<double> number = text::parse_double(value);
            if (number && std::isfinite(*number)) {
                // The text is kept only when the shortest decimal differs from it: "18.0" for 18
                // is kept, "18" is not.
                if (!is_shortest_form(value)) keep_written(column, rows(), value);
                column.numbers.push_back(*number);
                return;
            }
            // A text that does not parse, or parses to an infinity or NaN, puts NaN in the row and
            // adds one note carrying the line number.
            column.numbers.push_back(std::nan(""));
            notes_.push_back(SkippedLine{line_number, value_note(field, value, "NaN"), std::string(value)});
            return;
        }
        case ColumnType::Time:
            try {
                const std::int64_t micros = parse_iso_time(value).time_since_epoch().count();
                // The test reads only the layout, so a time written without a fraction (20
                // characters) keeps its text.
                if (!is_shortest_form(value, micros)) keep_written(column, rows(), value);
                column.times.push_back(micros);
            } catch (const std::exception&) {
                column.times.push_back(kNoTime);
                notes_.push_back(SkippedLine{line_number, value_note(field, value, "NaT"), std::string(value)});
            }
            return;
    }
}

void CollectedColumns::add(const Observation& observation, std::size_t line_number) {
    const bool radar = observation.kind == ObservationKind::Radar;
    // The values the writers write: raw_id stands in as trkSub, an optical mode defaults to CCD.
    put(AdesFieldId::permID, observation.perm_id, line_number);
    put(AdesFieldId::provID, observation.prov_id, line_number);
    put(AdesFieldId::artSat, observation.art_sat, line_number);
    put(AdesFieldId::trkSub, has_ades_identifier(observation) ? observation.trk_sub.view() : observation.raw_id.view(),
        line_number);
    // Radar rows leave mode absent.
    if (!radar) put(AdesFieldId::mode, observation.mode.empty() ? "CCD" : observation.mode.view(), line_number);
    put(AdesFieldId::stn, observation.stn, line_number);
    put(AdesFieldId::obsTime, observation.obs_time, line_number);
    if (observation.ra_deg) put_number(AdesFieldId::ra, *observation.ra_deg);
    if (observation.dec_deg) put_number(AdesFieldId::dec, *observation.dec_deg);
    put(AdesFieldId::rmsRA, observation.rms_ra, line_number);
    put(AdesFieldId::rmsDec, observation.rms_dec, line_number);
    put(AdesFieldId::astCat, observation.ast_cat, line_number);
    put(AdesFieldId::mag, observation.mag, line_number);
    put(AdesFieldId::rmsMag, observation.rms_mag, line_number);
    put(AdesFieldId::band, observation.band, line_number);
    put(AdesFieldId::photCat, observation.phot_cat, line_number);
    put(AdesFieldId::disc, observation.discovery, line_number);
    put(AdesFieldId::notes, observation.notes, line_number);
    put(AdesFieldId::remarks, observation.remarks, line_number);
    // The generic fields come after the named ones. A generic field that repeats a named one
    // replaces that value for this row through pad_to.
    for (const AdesFieldValue& entry : observation.fields) put(entry.id, entry.value, line_number);
    // Pushed last: rows() grows here, which moves the next observation to the next row.
    kinds_.push_back(static_cast<std::uint32_t>(class_of(observation)));
}

// Pads columns created after some rows, or missing from the last rows, with their absent value.
// Each non-null column then has exactly rows() entries.
void CollectedColumns::finish() {
    for (const std::unique_ptr<Column>& column : columns_) {
        if (column) column->pad_to(rows());
    }
}

}  // namespace vantiro::python
