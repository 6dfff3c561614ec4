// Writing a document as one ADES obsBlock: a compact obsContext and one `optical` per observation.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/first_station.hpp"
#include "core/ades_xml/pretty_xml_writer.hpp"
#include "core/psv/ades_record.hpp"
#include "text/whitespace.hpp"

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

// Adds the element only when the value, trimmed, is not empty.
void _add_text(PrettyXmlWriter& xml, std::string_view name, std::string_view value) {
    const std::string_view trimmed = text::trim(value);
    if (!trimmed.empty()) {
        xml.text_element(name, trimmed);
    }
}

void _add_identifier_elements(PrettyXmlWriter& xml, const Observation& observation) {
    if (observation.perm_id.empty() && observation.prov_id.empty() && observation.trk_sub.empty() &&
        observation.art_sat.empty()) {
        _add_text(xml, "trkSub", observation.raw_id);
        return;
    }
    _add_text(xml, "permID", observation.perm_id);
    _add_text(xml, "provID", observation.prov_id);
    _add_text(xml, "trkSub", observation.trk_sub);
    _add_text(xml, "artSat", observation.art_sat);
}

void write_optical(PrettyXmlWriter& xml, const Observation& observation, const Header& header) {
    xml.start("optical");
    _add_identifier_elements(xml, observation);
    _add_text(xml, "mode", observation.mode.empty() ? std::string_view("CCD") : observation.mode.view());
    _add_text(xml, "stn", observation.stn.empty() ? std::string_view(header.mpc_code) : observation.stn.view());
    _add_text(xml, "obsTime", observation.obs_time);
    _add_text(xml, "ra", _num(observation.ra_deg, 8));
    _add_text(xml, "dec", _num(observation.dec_deg, 8));
    _add_text(xml, "rmsRA", observation.rms_ra);
    _add_text(xml, "rmsDec", observation.rms_dec);
    _add_text(xml, "astCat", observation.ast_cat);
    _add_text(xml, "mag", observation.mag);
    _add_text(xml, "rmsMag", observation.rms_mag);
    _add_text(xml, "band", observation.band);
    _add_text(xml, "photCat", observation.phot_cat);
    _add_text(xml, "notes", observation.notes);
    _add_text(xml, "remarks", observation.remarks);
    xml.end("optical");
}

void write_names(PrettyXmlWriter& xml, std::string_view group, const TextList& names) {
    if (names.empty()) {
        return;
    }
    xml.start(group);
    for (const std::string& name : names) {
        xml.text_element("name", name);
    }
    xml.end(group);
}

void write_context(PrettyXmlWriter& xml, const AstrometryDocument& document) {
    const Header& header = document.header;
    xml.start("obsContext");

    xml.start("observatory");
    xml.text_element("mpcCode", header.mpc_code.empty() ? _first_station(document) : header.mpc_code);
    xml.end("observatory");

    if (!header.contact.empty()) {
        xml.start("submitter");
        xml.text_element("name", header.contact);
        xml.end("submitter");
    }
    write_names(xml, "observers", header.observers);
    write_names(xml, "measurers", header.measurers);
    if (!header.telescope.empty()) {
        xml.start("telescope");
        xml.text_element("design", header.telescope);
        xml.end("telescope");
    }
    // The schemas allow one comment per context, holding a line per comment.
    if (!header.comments.empty()) {
        xml.start("comment");
        for (const std::string& comment : header.comments) xml.text_element("line", comment);
        xml.end("comment");
    }
    xml.end("obsContext");
}

void write_data(PrettyXmlWriter& xml, const AstrometryDocument& document, TextOutput& output) {
    if (document.observations.empty()) {
        xml.text_element("obsData", {});
        return;
    }
    xml.start("obsData");
    for (const Observation& observation : document.observations) {
        write_optical(xml, observation, document.header);
        output.record_done();
    }
    xml.end("obsData");
}

}  // namespace

std::string write_ades_xml(const AstrometryDocument& document, std::string_view version) {
    StringOutput output;
    write_ades_xml(document, version, output);
    return std::move(output).take();
}

void write_ades_xml(const AstrometryDocument& document, std::string_view version, TextOutput& output) {
    output.expect(estimated_size(document));
    PrettyXmlWriter xml(output.text());

    xml.declaration();
    xml.start("ades", "version", version);
    xml.start("obsBlock");
    write_context(xml, document);
    write_data(xml, document, output);
    xml.end("obsBlock");
    xml.end("ades");
}

}  // namespace vantiro
