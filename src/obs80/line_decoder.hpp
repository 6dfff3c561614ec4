#pragma once
// Decoding one line of an 80-column file: what kind of line it is, its fields as written and
// the typed values ADES needs (identifiers, time, position, radar quantities and the observer's
// position vector), each with the precision its digits give. Both engines read lines through
// this one decoder.

#include <optional>
#include <string>
#include <string_view>

#include "obs80/decoded_values.hpp"
#include "obs80/designation.hpp"
#include "obs80/line_kind.hpp"

namespace vantiro::obs80 {

// One decoded line. Its views point into the text decoded, which must outlive them.
struct DecodedLine {
    std::optional<HeaderLine> header;  // a header line: nothing below is set
    LineKind kind = LineKind::Optical;

    // Columns every data line has, as written: 1-12, 13, 14, 15, 16-32, 72-77, 78-80.
    std::string_view totalid, disc, notes, code, date, packedref, stn;
    IsoTime time;  // of `date`: milliseconds, whole seconds for radar lines
    Designation designation;

    // An optical line (also the first line of a satellite or roving observer's pair).
    std::string_view ra_field, dec_field, bl1, mag, band;
    DegreesValue ra, dec;

    // Radar lines: delay, Doppler shift and frequency of the first line, the implied decimal
    // points put in (empty when blank); "S" or "C", the uncertainties and the frequency's
    // continuation of the second; the transmitter of both.
    std::string delay, shift, frq;
    std::string_view sc, frq_continuation;
    std::string rms_delay, rms_doppler;
    std::string_view trx;

    // The second line of a satellite ("1" kilometres, "2" AU) or roving observer.
    std::string_view parallax_type;
    std::string_view sys;    // "ICRF_KM", "ICRF_AU" or "WGS84"
    std::string pos1, pos2, pos3;  // compact signed values, or a roving observer's columns as written
};

// The ADES subFmt of every 80-column line, and the ctr of an observer's position.
inline constexpr std::string_view line_format = "M92";
inline constexpr std::string_view observer_centre = "399";

struct DecodeContext {
    long line_number = 0;           // for messages
    LayoutTally* tally = nullptr;   // hears the layouts of dates and angles
};

// Decodes one line without its line end (not empty). Throws LineError, with the message the
// decoder's users report, for a line longer than 80 characters, a line that is not a header and
// not 80 characters long, of no known layout, with a misplaced decimal point in a satellite
// position, an invalid note or program code, a date or angle that is malformed or does not
// read back to its text, or an identifier that does not unpack.
DecodedLine decode_line(std::string_view line, const DecodeContext& context);

}  // namespace vantiro::obs80
