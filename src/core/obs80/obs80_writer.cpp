// The 80-column writer: header lines, then one line per observation.

#include "core/obs80/obs80_writer.hpp"

#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_codes.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_header.hpp"
#include "core/obs80/obs80_identifier.hpp"
#include "core/obs80/obs80_photometry.hpp"
#include "core/obs80/obs80_observation_lines.hpp"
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

void append_built_line(std::string& out, const Observation& observation, std::string_view identifier) {
    const std::size_t start = out.size();
    out += identifier;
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

// Appends the observation's line(s) and gives their number; `identifier()` gives the identifier
// field of a line built from the fields.
template <typename Identifier>
std::size_t append_lines(std::string& out, const Observation& observation, bool include_provisional_with_number,
                         Identifier identifier) {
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
    if (needs_full_obs80_lines(observation)) {
        const std::size_t lines = append_full_obs80_lines(out, observation, include_provisional_with_number);
        if (lines > 0) return lines;
    }
    append_built_line(out, observation, identifier());
    return 1;
}

// Whether packing the observation's identifiers may write a warning (an eight-character tracklet
// id loses its first character): such a field is packed each time, so that each says so.
bool packing_may_warn(const Observation& observation) {
    return text::trim(observation.trk_sub).size() == 8 || text::trim(observation.prov_id).size() == 8;
}

}  // namespace

bool _can_reuse_raw_obs80(const Observation& observation) {
    if (observation.raw_obs80.empty() || observation.obs_time.empty()) return false;
    return observation.kind == ObservationKind::Radar ||
           (observation.ra_deg.has_value() && observation.dec_deg.has_value());
}

std::size_t append_obs80_observation(std::string& out, const Observation& observation,
                                     bool include_provisional_with_number) {
    return append_lines(out, observation, include_provisional_with_number,
                        [&] { return obs80_identifier(observation, include_provisional_with_number); });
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
    const std::size_t lines =
        append_lines(out, observation, include_provisional_with_number_, [&] { return identifier_field(observation); });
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

// Observations of one object mostly follow one another: the field packed for the observation
// before is used again while the identifiers stay the same.
std::string_view Obs80Writer::identifier_field(const Observation& observation) {
    if (packing_may_warn(observation)) {
        identifier_key_.clear();
        identifier_field_ = obs80_identifier(observation, include_provisional_with_number_);
        return identifier_field_;
    }
    key_scratch_.clear();
    for (const std::string_view part : {observation.perm_id.view(), observation.prov_id.view(),
                                        observation.trk_sub.view(), observation.raw_id.view()}) {
        key_scratch_ += part;
        key_scratch_ += '\0';
    }
    if (identifier_key_.empty() || key_scratch_ != identifier_key_) {
        identifier_field_ = obs80_identifier(observation, include_provisional_with_number_);
        identifier_key_.swap(key_scratch_);
    }
    return identifier_field_;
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
