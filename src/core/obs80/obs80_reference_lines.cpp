/*
 * Writes an observation carrying fields the compact line writer has no column for as 80-column
 * lines. It copies the observation into a reference-converter data element and prints that with
 * the converter's optical or radar line rules. needs_reference_obs80_lines chooses which
 * observations take this path. append_reference_obs80_lines fills the element, prints it and
 * returns how many lines it appended. Reports from the printers are discarded, and a printer's
 * AdesError makes the observation yield no lines.
 */
#include "core/obs80/obs80_reference_lines.hpp"

#include <array>
#include <sstream>

#include "core/psv/ades_fields.hpp"
#include "reference/AdesError.hpp"
#include "reference/xmltompc80col/xmltompc80col_lines.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The fields the compact line writer has no column for.
constexpr std::array kLineOnlyFields{
    AdesFieldId::sys,      AdesFieldId::ctr,     AdesFieldId::pos1,    AdesFieldId::pos2,     AdesFieldId::pos3,
    AdesFieldId::prog,     AdesFieldId::raStar,  AdesFieldId::decStar, AdesFieldId::deltaRA,  AdesFieldId::deltaDec,
    AdesFieldId::ref,      AdesFieldId::subFrm,  AdesFieldId::deprecated, AdesFieldId::precTime,
    AdesFieldId::precRA,   AdesFieldId::precDec,
};

// The precisions of the compact layout: a millionth of a day, 0.01 s of RA, 0.1" of Dec.
constexpr ades::DefaultPrecisions kCompactPrecisions{1, 0.01, 0.1};

// An output stream with no buffer, so whatever the printers report into it sets its error state
// and is dropped.
class DiscardedReport final : public std::ostream {
public:
    DiscardedReport() : std::ostream(nullptr) {}
};

void fill_element(const Observation& observation, bool include_provisional_with_number, ades::DataElement& element) {
    const bool radar = observation.kind == ObservationKind::Radar;
    element.clear(radar ? "radar" : "optical");
    std::string number;
    for (const AdesFieldPlace& place : ades_field_order(observation.kind)) {
        std::string_view value = ades_field_value(observation, place.id, number);
        // With no ADES identifier, the raw identifier columns become trkSub so that the line still
        // names an object.
        if (place.id == AdesFieldId::trkSub && !has_ades_identifier(observation)) value = observation.raw_id;
        // A provisional designation is written beside a permanent number only when the caller asks
        // for it.
        if (place.id == AdesFieldId::provID && !include_provisional_with_number && !observation.perm_id.empty()) {
            continue;
        }
        value = text::trim(value);
        if (!value.empty()) element.set(ades_field_name(place.id), value);
    }
    if (radar) return;
    if (!element.find(ades::Field::mode)) element.set(ades::Field::mode, "CCD");
    // The 80-column line names no catalogue with a blank column 72, as a reading gives "UNK".
    if (!element.find(ades::Field::astCat)) element.set(ades::Field::astCat, "UNK");
}

// The second line of a satellite or roving observation leaves the discovery and note columns
// blank: they belong to the observation, which its first line states.
void blank_second_line_flags(std::string& lines) {
    const std::size_t second = lines.find('\n');
    if (second == std::string::npos) return;
    const std::string_view line = std::string_view(lines).substr(second + 1);
    // Needs at least 14 bytes, all ASCII, so that bytes 13 and 14 are columns 13 and 14; any other
    // line is left as written.
    if (line.size() < 14 || !text::is_ascii(line.substr(0, 14))) return;
    lines.replace(second + 1 + 12, 2, "  ");
}

}  // namespace

bool needs_reference_obs80_lines(const Observation& observation) noexcept {
    if (observation.kind == ObservationKind::Radar) return true;
    if (observation.fields.empty()) return false;
    for (const AdesFieldId id : kLineOnlyFields) {
        if (observation.fields.has(id)) return true;
    }
    return false;
}

std::size_t append_reference_obs80_lines(std::string& out, const Observation& observation,
                                         bool include_provisional_with_number) {
    ades::DataElement element;
    fill_element(observation, include_provisional_with_number, element);
    std::ostringstream lines;
    DiscardedReport report;
    try {
        if (observation.kind == ObservationKind::Radar) {
            ades::printRadarLine(element, lines, report);
        } else {
            ades::printOpticalLine(element, kCompactPrecisions, lines, report);
        }
    } catch (const ades::AdesError&) {
        return 0;
    }
    std::string written = std::move(lines).str();
    while (!written.empty() && written.back() == '\n') written.pop_back();
    if (written.empty()) return 0;
    if (observation.kind == ObservationKind::Optical) blank_second_line_flags(written);
    out += written;
    // A radar element, or one with sys set, is counted as a pair of lines.
    const bool pair = observation.kind == ObservationKind::Radar || element.find(ades::Field::sys) != nullptr;
    return pair ? 2 : 1;
}

}  // namespace vantiro
