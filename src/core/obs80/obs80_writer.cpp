// The 80-column writer: header lines, then one line per observation.

#include "core/obs80/obs80_writer.hpp"

#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_header.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_reference_lines.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/errors.hpp"
#include "core/ades_xml/first_station.hpp"
#include "text/line_breaks.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::size_t kLineWidth = 80;
constexpr std::size_t kStationWidth = 3;

// Cuts or pads the line that starts at byte `start` of `out` to 80 characters.
void fit_to_line_width(std::string& out, std::size_t start) {
    const std::string_view line = std::string_view(out).substr(start);
    if (line.size() == kLineWidth && text::is_ascii(line)) {
        return;
    }
    const std::string fitted = text::pad_right(text::slice(line, 0, kLineWidth), kLineWidth);
    out.resize(start);
    out += fitted;
}

// The first character of a text, or a blank.
void append_first_character(std::string& out, std::string_view value) {
    const std::string_view first = text::slice(value, 0, 1);
    out += first.empty() ? std::string_view(" ") : first;
}

void append_built_line(std::string& out, const Observation& observation, bool include_provisional_with_number) {
    const std::size_t start = out.size();
    out += obs80_identifier(observation, include_provisional_with_number);
    append_first_character(out, observation.discovery);
    append_first_character(out, observation.notes);
    out += mode_to_obs80_code(observation.mode);
    if (observation.obs_time.empty()) {
        out.append(17, ' ');
    } else {
        out += iso_to_obs80_date(observation.obs_time);
    }
    out += deg_to_ra_sexagesimal(observation.ra_deg.value_or(0.0));
    out += deg_to_dec_sexagesimal(observation.dec_deg.value_or(0.0));
    out.append(9, ' ');
    out += _format_obs80_mag(observation.mag);
    append_first_character(out, observation.band);
    out += _format_obs80_catalog_ref(observation.ast_cat);
    out += text::pad_left(text::slice(text::trim(observation.stn), 0, kStationWidth), kStationWidth);
    fit_to_line_width(out, start);
}

// Whether the lines from `start` on hold a line break other than the `lines - 1` line feeds that
// separate them.
bool holds_stray_line_break(std::string_view written, std::size_t lines) {
    std::size_t separators = 0;
    while (true) {
        const std::size_t end = written.find('\n');
        if (text::contains_line_break(written.substr(0, end))) return true;
        if (end == std::string_view::npos) return separators + 1 != lines;
        ++separators;
        written.remove_prefix(end + 1);
    }
}

}  // namespace

bool _can_reuse_raw_obs80(const Observation& observation) {
    if (observation.raw_obs80.empty() || observation.obs_time.empty()) return false;
    return observation.kind == ObservationKind::Radar ||
           (observation.ra_deg.has_value() && observation.dec_deg.has_value());
}

std::size_t append_obs80_observation(std::string& out, const Observation& observation,
                                     bool include_provisional_with_number) {
    if (_can_reuse_raw_obs80(observation)) {
        // A pair's two lines are kept one after the other, a line feed between them.
        std::string_view lines = observation.raw_obs80;
        for (std::size_t count = 1;; ++count) {
            const std::size_t end = lines.find('\n');
            const std::size_t start = out.size();
            out += lines.substr(0, end);
            fit_to_line_width(out, start);
            if (end == std::string_view::npos) return count;
            out += '\n';
            lines.remove_prefix(end + 1);
        }
    }
    if (needs_reference_obs80_lines(observation)) {
        const std::size_t lines = append_reference_obs80_lines(out, observation, include_provisional_with_number);
        if (lines > 0) return lines;
    }
    append_built_line(out, observation, include_provisional_with_number);
    return 1;
}


std::string format_obs80_observation(const Observation& observation, bool include_provisional_with_number) {
    std::string line;
    line.reserve(kLineWidth);
    append_obs80_observation(line, observation, include_provisional_with_number);
    return line;
}

Obs80Writer::Obs80Writer(TextOutput& output, bool include_provisional_with_number) noexcept
    : output_(output), include_provisional_with_number_(include_provisional_with_number) {}

void Obs80Writer::begin(const AstrometryDocument& head, std::string_view first_station) {
    append_obs80_header_lines(output_.text(), head, first_station);
}

void Obs80Writer::add(const Observation& observation) {
    std::string& out = output_.text();
    const std::size_t start = out.size();
    const std::size_t lines = append_obs80_observation(out, observation, include_provisional_with_number_);
    ++observations_;
    // A line break in a value (an identifier, a magnitude, a station) would cut the line in
    // two, and its second part would read as a line of its own.
    if (holds_stray_line_break(std::string_view(out).substr(start), lines)) {
        throw ConversionError("Cannot write OBS80: observation " + std::to_string(observations_) +
                              " holds a line break, which would start a line of its own.");
    }
    out += '\n';
    output_.record_done();
}

void write_obs80(const AstrometryDocument& document, bool include_provisional_with_number, TextOutput& output) {
    output.expect(document.observations.size() * (kLineWidth + 1) + 1024);
    Obs80Writer writer(output, include_provisional_with_number);
    writer.begin(document, _first_station(document));
    for (const Observation& observation : document.observations) writer.add(observation);
}

std::string write_obs80(const AstrometryDocument& document, bool include_provisional_with_number) {
    StringOutput output;
    write_obs80(document, include_provisional_with_number, output);
    return std::move(output).take();
}

}  // namespace vantiro
