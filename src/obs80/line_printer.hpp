#pragma once
// The 80-column lines of one observation, printed from the values they are made of: an optical
// line, followed for an observer on a satellite or roving by a second line with its position,
// and the two lines of a radar observation.

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// The precisions used where an observation states none: of the time in millionths of a day,
// of the right ascension in seconds of time and of the declination in seconds of arc.
struct Precisions {
    double time = 1;
    double ra = 0.001;
    double dec = 0.01;
};

// The values an optical observation's lines are made from, as their ADES texts, trimmed; an
// empty text is an absent value.
struct OpticalValues {
    std::string_view element = "optical";  // the element's name, for messages
    std::string_view art_sat{}, perm_id{}, prov_id{}, trk_sub{};
    std::string_view disc{}, notes{}, prog{};
    std::string_view mode{}, deprecated{}, sub_frm{};
    std::string_view sys{}, pos1{}, pos2{}, pos3{};
    std::string_view obs_time{}, prec_time{}, prec_ra{}, prec_dec{};
    std::string_view stn{}, ra{}, dec{}, ra_star{}, dec_star{}, delta_ra{}, delta_dec{};
    std::string_view mag{}, band{}, ast_cat{}, ref{};
};

// The values of a radar observation's two lines, likewise.
struct RadarValues {
    std::string_view element = "radar";
    std::string_view perm_id{}, prov_id{}, trk_sub{}, disc{}, notes{};
    std::string_view obs_time{}, com{};
    std::string_view delay{}, rms_delay{}, doppler{}, rms_doppler{}, frq{};
    std::string_view trx{}, rcv{}, ref{};
};

// Appends the line(s) of an optical observation, each ended by a line feed, and gives their
// number: two when `pos1` is present, else one. The identifier is `art_sat` right-aligned, else
// the packed designation, whose warnings go to `warnings`. Throws PrintError for a missing or
// unusable value and DesignationError for a designation that cannot be packed; `out` is then
// as it was.
std::size_t print_optical_lines(std::string& out, const OpticalValues& values, const Precisions& defaults,
                                std::ostream& warnings);

// Appends the two lines of a radar observation likewise.
std::size_t print_radar_lines(std::string& out, const RadarValues& values, std::ostream& warnings);

// Columns 1-12 as the optical printer writes an artificial satellite: its name right-aligned.
std::string art_sat_field(std::string_view art_sat);

// Whether a 12-column identifier field reads back: a blank, letter, digit or "~" in column 1 and
// letters, digits and blanks after it; the lines of a pair (an observer that moves, radar) also
// need a packed designation or tracklet id as a whole.
bool identifier_field_reads_back(std::string_view field, bool pair);

}  // namespace vantiro::obs80
