#include "core/psv/ades_fields.hpp"
#include "core/psv/ades_record.hpp"
#include "core/psv/psv.hpp"

namespace vantiro {
namespace {

void append_group(std::string& out, std::string_view group) {
    out += "# ";
    out += group;
    out += '\n';
}

void append_keyword(std::string& out, std::string_view keyword, std::string_view value) {
    out += "! ";
    out += keyword;
    out += ' ';
    out += value;
    out += '\n';
}

// Values go out as they stand. The one exception keeps a row's columns intact: a value holding
// "|" (or opening with a quote) is quoted, with inner quotes doubled, as the reader expects.
void append_value(std::string& out, std::string_view value) {
    if (value.find('|') == std::string_view::npos && !value.starts_with('"')) {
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

template <typename Values>
void append_row(std::string& out, const Values& values) {
    bool first = true;
    for (const std::string_view value : values) {
        if (!first) out += '|';
        first = false;
        append_value(out, value);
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
        append_keyword(out, "mpcCode", header.mpc_code);
    }
    if (!header.contact.empty()) {
        append_group(out, "submitter");
        append_keyword(out, "name", header.contact);
    }
    if (!header.observers.empty()) {
        append_group(out, "observers");
        for (const std::string& name : header.observers) append_keyword(out, "name", name);
    }
    if (!header.measurers.empty()) {
        append_group(out, "measurers");
        for (const std::string& name : header.measurers) append_keyword(out, "name", name);
    }
    append_row(out, PSV_COLUMNS);
    for (const Observation& observation : document.observations) {
        append_row(out, AdesValues(observation).values());
        output.record_done();
    }
}

}  // namespace vantiro
