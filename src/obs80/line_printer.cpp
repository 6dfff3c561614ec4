/*
 * Writes ADES optical and radar observations as 80-column lines, the reverse of the decoder.
 * print_optical_lines builds the identifier columns, observation code, date, position, magnitude,
 * band, catalogue, reference and station. It adds a second observer line when pos1 is given.
 * print_radar_lines always writes an R and r pair that share the identifier, date and tail. Both
 * run inside appending_all_or_nothing, so out gets back its size when any step throws. A missing
 * required element throws PrintError naming the element and its child.
 */
#include "obs80/line_printer.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "obs80/codes.hpp"
#include "obs80/designation.hpp"
#include "obs80/print_error.hpp"
#include "obs80/print_fields.hpp"
#include "obs80/print_sexagesimal.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

constexpr std::size_t identifier_width = 12;

// An empty text counts as missing.
std::string_view required(std::string_view value, std::string_view element, std::string_view child) {
    if (value.empty()) {
        throw PrintError("the " + std::string(element) + " element has no " + std::string(child) + " for MPC 80-Col");
    }
    return value;
}

// Text that does not parse throws PrintError with the element's name, so no bad number reaches a
// field.
double number(std::string_view text, std::string_view what) {
    const std::optional<double> value = text::parse_double(text);
    if (!value) throw PrintError("could not convert " + std::string(what) + " '" + std::string(text) + "' to a number");
    return *value;
}

// Only an empty text takes the fallback. Non-empty text must parse, or it throws.
double precision(std::string_view text, std::string_view what, double fallback) {
    return text.empty() ? fallback : number(text, what);
}

// An empty text becomes an absent part, so pack_designation sees a missing identifier rather than
// an empty one.
std::optional<std::string> part(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<std::string>(text);
}

void append_designation(std::string& out, std::string_view perm_id, std::string_view prov_id,
                        std::string_view trk_sub, std::ostream& warnings) {
    out += pack_designation(Designation{part(perm_id), part(prov_id), part(trk_sub)}, warnings);
}

// Used for single columns that must hold a blank when the value is missing.
void append_or(std::string& out, std::string_view text, std::string_view fallback) {
    out += text.empty() ? fallback : text;
}

// Length is counted in characters, so a multibyte character fills one column. Text longer than
// width is kept whole, not cut. "ab" with width 5 gives "ab   ".
void append_padded_right(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    const std::size_t length = text::length(text);
    if (length < width) out.append(width - length, ' ');
}

// Right ascension and declination as decimal-degree texts.
struct Position {
    std::string_view ra;
    std::string_view dec;
    // These strings hold a combined position, so that ra and dec can be views into them.
    std::string combined_ra;  // for offsets from a star
    std::string combined_dec;
};

// Station 244 gives the position of the occulted star and the offsets of the object from it, in
// arcseconds, the offset in right ascension measured on the sky (Δα·cos δ, δ the object's
// declination).
void combine_star_and_offsets(const OpticalValues& values, Position& position) {
    const std::string_view element = values.element;
    // Example: decStar 10, deltaDec 36 arcsec and deltaRA 36 arcsec give dec 10.01. With raStar
    // 350, ra = 350 + 0.01 / cos(10.01°), about 350.010154.
    const double dec_star = number(required(values.dec_star, element, "decStar"), "decStar");
    const double ra_star = number(required(values.ra_star, element, "raStar"), "raStar");
    const double dec = dec_star + number(required(values.delta_dec, element, "deltaDec"), "deltaDec") / 3600;
    const double cos_dec = std::cos(dec * std::numbers::pi / 180);
    // Written as !(x > 1e-12), so a NaN cosine is rejected too.
    if (!(std::fabs(cos_dec) > 1e-12)) throw PrintError("an offset in right ascension cannot be combined at the pole");
    double ra = std::fmod(ra_star + number(required(values.delta_ra, element, "deltaRA"), "deltaRA") / 3600 / cos_dec, 360.0);
    // fmod keeps the sign, so a negative sum is moved into 0-360.
    if (ra < 0) ra += 360;
    position.combined_ra = text::format_shortest(ra);
    position.combined_dec = text::format_shortest(dec);
    position.ra = position.combined_ra;
    position.dec = position.combined_dec;
}

// The position in decimal degrees. Stations 275 and 244 give the star's position (and, for 244,
// the offsets); an observation that gives ra and dec instead is written from them.
void observed_position(const OpticalValues& values, Position& position) {
    const bool has_ra_dec = !values.ra.empty() && !values.dec.empty();
    const bool has_star = !values.ra_star.empty() && !values.dec_star.empty();
    // Station 275 writes the star's position when one is given, or when ra and dec are missing.
    // Otherwise ra and dec are used.
    if (values.stn == "275" && (has_star || !has_ra_dec)) {
        position.ra = required(values.ra_star, values.element, "raStar");
        position.dec = required(values.dec_star, values.element, "decStar");
        return;
    }
    // Station 244 combines the star and offsets when all four are given, or when there is no ra
    // and dec to fall back on.
    if (values.stn == "244" && ((has_star && !values.delta_ra.empty() && !values.delta_dec.empty()) || !has_ra_dec)) {
        combine_star_and_offsets(values, position);
        return;
    }
    position.ra = required(values.ra, values.element, "ra");
    position.dec = required(values.dec, values.element, "dec");
}

std::string_view observation_code(const OpticalValues& values) {
    // The first rule that applies wins: a deprecated code, then an observer position chosen by its
    // sys, then "A" for any subFmt, then the mode's code.
    if (!values.deprecated.empty()) return values.deprecated;
    if (!values.pos1.empty()) {
        const std::string_view sys = required(values.sys, values.element, "sys");
        if (sys == "WGS84") return "V";
        if (sys == "ICRF_AU" || sys == "ICRF_KM") return "S";
        throw PrintError("Illegal sys " + std::string(sys) + " for MPC 80-Col");
    }
    if (!values.sub_frm.empty()) return "A";
    const std::string_view mode = required(values.mode, values.element, "mode");
    if (const std::optional<std::string_view> code = mode_to_code.find(mode)) return *code;
    throw PrintError("Unknown name '" + std::string(mode) + "'");
}

void append_note(std::string& out, const OpticalValues& values) {
    if (!values.prog.empty()) {
        // A program code takes column 14 in place of the note.
        out += program_code_column(values.prog);
    } else {
        // Only the first character of notes fits in column 14. An empty value writes a blank.
        append_or(out, text::slice(values.notes, 0, 1), " ");
    }
}

// The second line of an observer on a satellite (sys ICRF_KM or ICRF_AU) or roving (WGS84).
void append_observer_line(std::string& out, const OpticalValues& values, std::string_view columns1to14,
                          std::string_view date, std::string_view catalogue, std::string_view reference) {
    // The second line repeats the first line's columns 1-14, date, catalogue and reference.
    const std::string_view sys = required(values.sys, values.element, "sys");
    out += columns1to14;
    if (sys == "WGS84") {
        out += 'v';
        out += date;
        // Columns 33-34. The roving position then follows: two 11-column fields, pos3
        // right-aligned in 5 columns, and 10 blanks before the catalogue.
        out += "1 ";
        append_cut_decimal_field(out, required(values.pos1, values.element, "pos1"), 11, 4);
        append_cut_decimal_field(out, required(values.pos2, values.element, "pos2"), 11, 4);
        out += text::pad_left(required(values.pos3, values.element, "pos3"), 5);
        out.append(10, ' ');
        out += catalogue;
    } else {
        const bool kilometres = sys == "ICRF_KM";
        // These are the same point columns the decoder checks: 7 for kilometres, 3 for AU.
        const int point_column = kilometres ? 7 : 3;
        out += 's';
        out += date;
        out += kilometres ? '1' : '2';
        const std::array<std::pair<std::string_view, std::string_view>, 3> positions{
            {{values.pos1, "pos1"}, {values.pos2, "pos2"}, {values.pos3, "pos3"}}};
        for (const auto& [pos, name] : positions) {
            // The separator before each signed field, in columns 34, 46 and 58.
            out += ' ';
            const std::string_view value = required(pos, values.element, name);
            const std::size_t start = out.size();
            append_signed_field(out, value, 11, point_column);
            // The field is cut to 11 characters, using a byte offset, so an overlong value cannot
            // push the columns that follow.
            out.resize(start + text::byte_offset(std::string_view(out).substr(start), 11));
        }
        // Columns 70-72, which the satellite matcher requires blank.
        out += "   ";
    }
    out += reference;
    out += values.stn;
    out += '\n';
}

// Runs `print`, which appends to `out`; on a failure `out` gets back its size.
template <typename Print>
std::size_t appending_all_or_nothing(std::string& out, Print print) {
    // The size before printing is remembered so that a partly written pair can be removed.
    const std::size_t start = out.size();
    try {
        return print();
    } catch (...) {
        out.resize(start);
        // The original exception goes on to the caller unchanged.
        throw;
    }
}

}  // namespace

std::size_t print_optical_lines(std::string& out, const OpticalValues& values, const Precisions& defaults,
                                std::ostream& warnings) {
    return appending_all_or_nothing(out, [&] {
        const std::string_view element = values.element;
        std::string columns1to14;
        // An artificial satellite's name takes the identifier columns in place of a packed
        // designation.
        if (!values.art_sat.empty()) {
            columns1to14 = art_sat_field(values.art_sat);
        } else {
            append_designation(columns1to14, values.perm_id, values.prov_id, values.trk_sub, warnings);
        }
        append_or(columns1to14, values.disc, " ");
        append_note(columns1to14, values);
        // The code, date, station and position are all worked out before anything is appended to
        // out.
        const std::string_view code = observation_code(values);
        const double prec_time = precision(values.prec_time, "precTime", defaults.time);
        std::string date;
        append_date_field(date, required(values.obs_time, element, "obsTime"), prec_time);
        required(values.stn, element, "stn");
        Position position;
        observed_position(values, position);

        // columns1to14 is kept separately because the observer line repeats it.
        out += columns1to14;
        out += code;
        out += date;
        const double prec_ra = precision(values.prec_ra, "precRA", defaults.ra);
        append_ra_field(out, angle_degrees(position.ra), prec_ra);
        const double prec_dec = precision(values.prec_dec, "precDec", defaults.dec);
        append_dec_field(out, angle_degrees(position.dec), prec_dec);
        // Columns 57-65 are left blank.
        out.append(9, ' ');
        // The magnitude field is 5 wide, with its point in the third column.
        append_cut_decimal_field(out, values.mag, 5, 3);
        out += band_column(values.band.empty() ? std::string_view(" ") : values.band);
        const std::string_view catalogue =
            catalogue_to_code.find(text::trim(required(values.ast_cat, element, "astCat"))).value_or(" ");
        out += catalogue;
        std::string reference;
        // A missing reference is packed from a single blank. The packed text is padded to 5
        // columns.
        append_padded_right(reference, pack_reference(values.ref.empty() ? std::string_view(" ") : values.ref), 5);
        out += reference;
        out += values.stn;
        out += '\n';
        // The count of lines written: 1, or 2 when an observer line follows.
        if (values.pos1.empty()) return std::size_t{1};
        append_observer_line(out, values, columns1to14, date, catalogue, reference);
        return std::size_t{2};
    });
}

std::size_t print_radar_lines(std::string& out, const RadarValues& values, std::ostream& warnings) {
    return appending_all_or_nothing(out, [&] {
        const std::string_view element = values.element;
        std::string columns1to14;
        append_designation(columns1to14, values.perm_id, values.prov_id, values.trk_sub, warnings);
        append_or(columns1to14, values.disc, " ");
        append_or(columns1to14, values.notes, " ");
        std::string date;
        // Radar dates are written with a fixed precision of 1, not with precTime.
        append_date_field(date, required(values.obs_time, element, "obsTime"), 1);
        // A missing com counts as "0" and writes 'S'. "1" writes 'C'.
        const std::string_view com = values.com.empty() ? std::string_view("0") : values.com;
        if (com != "0" && com != "1") throw PrintError("Illegal com " + std::string(com) + " for MPC 80-Col");
        // The tail is identical on both lines: trx in 3 columns, a blank, ref in 5 columns and rcv
        // in 3 columns, then the line end.
        std::string tail;
        append_padded_right(tail, required(values.trx, element, "trx"), 3);
        tail += ' ';
        append_padded_right(tail, required(values.ref, element, "ref"), 5);
        append_padded_right(tail, required(values.rcv, element, "rcv"), 3);
        tail += '\n';

        out += columns1to14;
        out += 'R';
        out += date;
        append_implied_decimal_field(out, values.delay, 16, 6);
        append_implied_decimal_field(out, values.doppler, 16, 12, true);
        append_implied_decimal_field(out, values.frq, 7, 6);
        out += tail;
        out += columns1to14;
        out += 'r';
        out += date;
        out += com == "1" ? 'C' : 'S';
        append_implied_decimal_field(out, values.rms_delay, 15, 11);
        append_implied_decimal_field(out, values.rms_doppler, 16, 12);
        out.append(6, ' ');
        out += tail;
        return std::size_t{2};
    });
}

// The name is right-aligned in the 12 identifier columns.
std::string art_sat_field(std::string_view art_sat) { return text::pad_left(art_sat, identifier_width); }

bool identifier_field_reads_back(std::string_view field, bool pair) {
    // The size is counted in bytes, so any multibyte character makes the field fail.
    if (field.size() != identifier_width) return false;
    const auto is_letter_or_digit = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    for (std::size_t column = 0; column < field.size(); ++column) {
        const char c = field[column];
        // The same characters common_columns_match accepts in columns 1-12, with '~' allowed only
        // in the first.
        if (!is_letter_or_digit(c) && c != ' ' && !(column == 0 && c == '~')) return false;
    }
    if (!pair) return true;
    // For a pair the field must also unpack, and any DesignationError means it does not read back.
    try {
        unpack_designation(field);
        return true;
    } catch (const DesignationError&) {
        return false;
    }
}

}  // namespace vantiro::obs80
