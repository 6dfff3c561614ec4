#include <string>

#include "core/errors.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/ades_record.hpp"
#include "core/psv/psv.hpp"
#include "text/line_breaks.hpp"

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
    if (text::contains_line_break(value)) refuse_line_break("the " + std::string(group) + " " + std::string(keyword));
    out += "! ";
    out += keyword;
    out += ' ';
    out += value;
    out += '\n';
}

// Values go out as they stand, except where the reader would take them for something else: a
// value holding "|" (or opening with a quote) would split the row, and one opening the row with
// "#" or "!" would make it a group or keyword line. Those are quoted, with inner quotes
// doubled, as the reader expects.
void append_value(std::string& out, std::string_view value, bool opens_row) {
    const bool reads_as_marked_line = opens_row && (value.starts_with('#') || value.starts_with('!'));
    if (value.find('|') == std::string_view::npos && !value.starts_with('"') && !reads_as_marked_line) {
        out += value;
        return;
    }
    out += '"';
    for (const char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

void append_column_names(std::string& out) {
    bool first = true;
    for (const std::string_view name : PSV_COLUMNS) {
        if (!first) out += '|';
        first = false;
        out += name;
    }
    out += '\n';
}

void append_observation(std::string& out, const Observation& observation, std::size_t number) {
    const AdesValues values(observation);
    for (std::size_t column = 0; column < kPsvColumnCount; ++column) {
        const std::string_view value = values.values()[column];
        if (text::contains_line_break(value)) {
            refuse_line_break("the " + std::string(PSV_COLUMNS[column]) + " of observation " + std::to_string(number));
        }
        if (column > 0) out += '|';
        append_value(out, value, column == 0);
    }
    out += '\n';
}

}  // namespace

std::string write_ades_psv(const AstrometryDocument& document, std::string_view version) {
    StringOutput output;
    write_ades_psv(document, version, output);
    return std::move(output).take();
}

void write_ades_psv(const AstrometryDocument& document, std::string_view version, TextOutput& output) {
    const Header& header = document.header;
    std::string& out = output.text();
    output.expect(256 + document.observations.size() * 128);

    out += "# version ";
    out += version;
    out += '\n';
    if (!header.mpc_code.empty()) {
        append_group(out, "observatory");
        append_keyword(out, "observatory", "mpcCode", header.mpc_code);
    }
    if (!header.contact.empty()) {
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
    append_column_names(out);
    std::size_t number = 0;
    for (const Observation& observation : document.observations) {
        append_observation(out, observation, ++number);
        output.record_done();
    }
}

}  // namespace vantiro
