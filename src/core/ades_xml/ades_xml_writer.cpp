// Writing a document as one ADES obsBlock: a compact obsContext and one `optical` or `radar` per observation.

#include <array>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/first_station.hpp"
#include "core/ades_xml/record_plan.hpp"
#include "core/ades_xml/xml_element.hpp"
#include "core/errors.hpp"
#include "core/psv/ades_fields.hpp"
#include "model/ades_fields.hpp"
#include "model/context_groups.hpp"
#include "text/numbers.hpp"
#include "text/whitespace.hpp"
#include "text/xml_escape.hpp"
#include "text/xml_writer.hpp"

namespace vantiro {
namespace {

// Tags, indentation and line ends of an `optical` with every child, and of the context.
constexpr std::size_t kOpticalMarkupBytes = 560;
constexpr std::size_t kContextMarkupBytes = 1024;
constexpr std::size_t kNumberBytes = 16;

// The output size without escapes, so that the text is allocated once.
std::size_t estimated_size(const AstrometryDocument& document) {
    const Header& header = document.header;
    std::size_t size = kContextMarkupBytes + header.mpc_code.size() + header.contact.size() +
                       header.telescope.size();
    for (const TextList* names : {&header.observers, &header.measurers, &header.comments}) {
        for (const std::string& name : *names) {
            size += name.size() + 64;
        }
    }
    for (const Observation& o : document.observations) {
        size += kOpticalMarkupBytes + 2 * kNumberBytes + o.perm_id.size() + o.prov_id.size() +
                o.trk_sub.size() + o.art_sat.size() + o.raw_id.size() + o.mode.size() + o.stn.size() +
                o.obs_time.size() + o.rms_ra.size() + o.rms_dec.size() + o.ast_cat.size() + o.mag.size() +
                o.rms_mag.size() + o.band.size() + o.phot_cat.size() + o.notes.size() + o.remarks.size();
    }
    return size;
}

// A value XML cannot carry is refused, naming its element.
[[noreturn]] void refuse(const text::XmlTextFault& fault, std::string_view element) {
    std::string problem = "contains bytes that are not UTF-8";
    if (fault.kind == text::XmlTextFault::Kind::Character) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(fault.character));
        problem = std::string("contains the character ") + code;
    }
    throw ConversionError("Cannot write ADES XML: the text of <" + std::string(element) + "> " + problem +
                          ", which XML 1.0 does not allow.");
}

// An element holding only `text`, or an empty element when the text is empty.
void text_element(text::XmlWriter& xml, std::string_view name, std::string_view value) {
    if (const std::optional<text::XmlTextFault> fault = xml.checked_element(name, value)) refuse(*fault, name);
}

// `value` without surrounding white space. Most values have none, which their first and last
// bytes show: printable ASCII is neither white space nor part of a longer character.
std::string_view trimmed(std::string_view value) noexcept {
    const auto inner = [](char c) { return c > ' ' && c < '\x7F'; };
    if (value.empty() || (inner(value.front()) && inner(value.back()))) return value;
    return text::trim(value);
}

// Adds the element only when the value, trimmed, is not empty.
void _add_text(text::XmlWriter& xml, std::string_view name, std::string_view value) {
    const std::string_view text = trimmed(value);
    if (!text.empty()) {
        text_element(xml, name, text);
    }
}

// The values an observation keeps in Observation::fields, by field.
class OtherFieldValues {
public:
    explicit OtherFieldValues(const AdesFieldValues& fields) noexcept {
        for (const AdesFieldValue& entry : fields) values_[static_cast<std::size_t>(entry.id)] = entry.value.view();
    }
    std::string_view operator[](AdesFieldId id) const noexcept { return values_[static_cast<std::size_t>(id)]; }

private:
    std::array<std::string_view, kAdesFieldCount> values_{};
};

// What the values of one observation are read from: the observation, the context's station,
// and the values of Observation::fields (none when it is empty).
struct ObservationValues {
    const Observation& observation;
    std::string_view context_station;
    const OtherFieldValues* other;
};

// The text written for a field that is no number: the observation's own, with the defaults of
// the compact layout (raw_id as trkSub when no identifier is set, mode CCD, the context's station).
std::string_view text_value(const PlannedField& field, const ObservationValues& values) {
    const Observation& observation = values.observation;
    switch (field.source) {
        case FieldSource::Text: return observation.*field.text;
        case FieldSource::Identifier:
            return has_ades_identifier(observation) ? observation.trk_sub.view() : observation.raw_id.view();
        case FieldSource::Mode: return observation.mode.empty() ? std::string_view("CCD") : observation.mode.view();
        case FieldSource::Station: return observation.stn.empty() ? values.context_station : observation.stn.view();
        case FieldSource::Other: return values.other != nullptr ? (*values.other)[field.id] : std::string_view();
        case FieldSource::Angle: break;
    }
    return {};
}

// A number with up to 8 decimals, without trailing zeros.
constexpr int kAngleDecimals = 8;

void write_field(text::XmlWriter& xml, const PlannedField& field, const ObservationValues& values) {
    if (field.source != FieldSource::Angle) {
        _add_text(xml, field.name, text_value(field, values));
        return;
    }
    if (const std::optional<double>& angle = values.observation.*field.angle) {
        text_element(xml, field.name, text::TrimmedFixed(*angle, kAngleDecimals).view());
    }
}

// Every field the observation carries, in its record's order, as far as the plan's version has it.
void write_observation(text::XmlWriter& xml, const Observation& observation, const Header& header,
                       const RecordPlan& plan) {
    xml.start(observation.kind == ObservationKind::Radar ? "radar" : "optical");
    if (observation.fields.empty()) {
        const ObservationValues values{observation, header.mpc_code, nullptr};
        for (const PlannedField& field : plan.named()) write_field(xml, field, values);
    } else {
        const OtherFieldValues other(observation.fields);
        const ObservationValues values{observation, header.mpc_code, &other};
        for (const PlannedField& field : plan.all()) write_field(xml, field, values);
    }
    xml.end();
}

void write_names(text::XmlWriter& xml, std::string_view group, const TextList& names) {
    if (names.empty()) {
        return;
    }
    xml.start(group);
    for (const std::string& name : names) {
        text_element(xml, "name", name);
    }
    xml.end();
}

// The sub-fields of a submitter or telescope read from ADES that the schemas know, in order.
void write_sub_fields(text::XmlWriter& xml, const TextMap& fields, std::initializer_list<std::string_view> order) {
    for (const std::string_view name : order) {
        const auto found = fields.find(std::string(name));
        if (found != fields.end()) _add_text(xml, name, found->second);
    }
}

void write_submitter(text::XmlWriter& xml, const Header& header) {
    if (header.submitter_fields.contains("name")) {
        xml.start("submitter");
        write_sub_fields(xml, header.submitter_fields, {"name", "institution", "address", "email"});
        xml.end();
    } else if (!header.contact.empty()) {
        xml.start("submitter");
        text_element(xml, "name", header.contact);
        xml.end();
    }
}

void write_telescope(text::XmlWriter& xml, const Header& header) {
    if (!header.telescope_fields.empty()) {
        xml.start("telescope");
        write_sub_fields(xml, header.telescope_fields,
                         {"name", "design", "aperture", "detector", "fRatio", "filter", "arraySize", "pixelScale"});
        xml.end();
    } else if (!header.telescope.empty()) {
        xml.start("telescope");
        text_element(xml, "design", header.telescope);
        xml.end();
    }
}

// The context entries of `group` that the header's other fields do not hold.
void write_entries_of(text::XmlWriter& xml, const Header& header, std::string_view group) {
    for (const ContextEntry& entry : header.other_context) {
        if (entry.group == group && is_xml_element_name(entry.key)) _add_text(xml, entry.key, entry.value);
    }
}

// Every other context group, in the order first read: a group holding its text itself as
// often as it was read, the named entries of a group in one element.
void write_other_groups(text::XmlWriter& xml, const Header& header) {
    for (const ContextGroupItem& item : context_group_order(header)) {
        if (!is_xml_element_name(item.group)) continue;
        if (item.text != nullptr) {
            _add_text(xml, item.group, item.text->value);
            continue;
        }
        xml.start(item.group);
        write_entries_of(xml, header, item.group);
        xml.end();
    }
}

void write_context(text::XmlWriter& xml, const Header& header, std::string_view first_station) {
    xml.start("obsContext");

    xml.start("observatory");
    text_element(xml, "mpcCode", header.mpc_code.empty() ? first_station : std::string_view(header.mpc_code));
    write_entries_of(xml, header, "observatory");
    xml.end();

    write_submitter(xml, header);
    write_names(xml, "observers", header.observers);
    write_names(xml, "measurers", header.measurers);
    write_telescope(xml, header);
    write_other_groups(xml, header);
    // The schemas allow one comment per context, holding a line per comment.
    if (!header.comments.empty()) {
        xml.start("comment");
        for (const std::string& comment : header.comments) text_element(xml, "line", comment);
        xml.end();
    }
    xml.end();
}

}  // namespace

AdesXmlWriter::AdesXmlWriter(TextOutput& output, AdesVersion version)
    : xml_([&output](std::string_view piece) {
          output.text() += piece;
          output.record_done();
      }),
      version_(version),
      optical_(ObservationKind::Optical, version == AdesVersion::V2017),
      radar_(ObservationKind::Radar, version == AdesVersion::V2017) {}

void AdesXmlWriter::begin(const Header& header, std::string_view first_station) {
    header_ = &header;
    xml_.declaration("UTF-8");
    xml_.start("ades");
    xml_.attribute("version", version_text(version_));
    xml_.start("obsBlock");
    write_context(xml_, header, first_station);
}

void AdesXmlWriter::add(const Observation& observation) {
    if (observations_++ == 0) xml_.start("obsData");
    write_observation(xml_, observation, *header_, observation.kind == ObservationKind::Radar ? radar_ : optical_);
}

void AdesXmlWriter::end() {
    if (observations_ == 0) {
        text_element(xml_, "obsData", {});
    } else {
        xml_.end();
    }
    xml_.end();
    xml_.finish();
}

std::string write_ades_xml(const AstrometryDocument& document, AdesVersion version) {
    StringOutput output;
    write_ades_xml(document, version, output);
    return std::move(output).take();
}

void write_ades_xml(const AstrometryDocument& document, AdesVersion version, TextOutput& output) {
    output.expect(estimated_size(document));
    AdesXmlWriter writer(output, version);
    writer.begin(document.header, _first_station(document));
    for (const Observation& observation : document.observations) writer.add(observation);
    writer.end();
}

}  // namespace vantiro
