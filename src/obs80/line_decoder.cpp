/*
 * Decodes one 80-column line into a DecodedLine. decode_line first rejects lines over 80
 * characters and returns early for a header line. It then requires exactly 80 characters and
 * classifies the line with match_data_line. Next it fills the columns common to all kinds and
 * those of the matched kind. The time, the note check and the unpacked designation come last.
 * PrintError and DesignationError raised by helpers are rethrown as LineError, so callers catch
 * one type.
 */
#include "obs80/line_decoder.hpp"

#include <array>
#include <utility>

#include "obs80/codes.hpp"
#include "obs80/line_error.hpp"
#include "obs80/print_error.hpp"
#include "obs80/print_fields.hpp"
#include "obs80/read_fields.hpp"

namespace vantiro::obs80 {
namespace {

constexpr std::size_t line_width = 80;

void decode_common_columns(const LineColumns& columns, DecodedLine& decoded) {
    decoded.totalid = columns.field(1, 12);
    decoded.disc = columns.field(13, 13);
    decoded.notes = columns.field(14, 14);
    decoded.code = columns.field(15, 15);
    decoded.date = columns.field(16, 32);
    decoded.packedref = columns.field(72, 77);
    decoded.stn = columns.field(78, 80);
}

void decode_optical(const LineColumns& columns, const DecodeContext& context, DecodedLine& decoded) {
    decoded.ra_field = columns.field(33, 44);
    decoded.dec_field = columns.field(45, 56);
    decoded.bl1 = columns.field(57, 65);
    decoded.mag = columns.field(66, 70);
    decoded.band = columns.field(71, 71);
    // The false flag asks for millisecond time, as for a non-radar line. The context's tally also
    // hears the layouts of date, ra and dec.
    decoded.time = checked_time(decoded.date, false, context.tally);
    decoded.ra = checked_ra(decoded.ra_field, context.tally);
    decoded.dec = checked_dec(decoded.dec_field, context.tally);
}

void decode_radar_first(const LineColumns& columns, DecodedLine& decoded) {
    // A blank field comes back empty, which is why the shift is tested for emptiness before it is
    // packed.
    decoded.delay = implied_decimal(columns.field(33, 47), 5);
    const std::string shift = implied_decimal(columns.field(48, 62), 11);
    // Only a non-empty shift goes through pack_signed, so a blank shift stays an empty string.
    decoded.shift = shift.empty() ? shift : pack_signed(shift);
    decoded.frq = implied_decimal(columns.field(63, 68), 5);
    decoded.trx = columns.field(69, 71);
}

void decode_radar_second(const LineColumns& columns, DecodedLine& decoded) {
    decoded.sc = columns.field(33, 33);
    decoded.rms_delay = implied_decimal(columns.field(34, 47), 10);
    decoded.rms_doppler = implied_decimal(columns.field(48, 62), 11);
    // The frequency's continuation is kept exactly as written, with no implied point put in.
    decoded.frq_continuation = columns.field(63, 68);
    decoded.trx = columns.field(69, 71);
}

// The decimal point sits in the seventh column of a field for kilometres, the third for AU.
void decode_satellite_second(const LineColumns& columns, DecodedLine& decoded) {
    decoded.parallax_type = columns.field(33, 33);
    // Anything other than "1" is read as AU. The matcher only lets "1" or "2" reach this point.
    const bool kilometres = decoded.parallax_type == "1";
    decoded.sys = kilometres ? "ICRF_KM" : "ICRF_AU";
    const int decimal_column = kilometres ? 7 : 3;
    // Each position is 11 columns, a sign and ten decimal columns, starting at 35, 47 and 59. The
    // field 35-45 is an example.
    const std::array<std::pair<std::string*, std::size_t>, 3> positions{
        {{&decoded.pos1, 35}, {&decoded.pos2, 47}, {&decoded.pos3, 59}}};
    for (const auto& [position, first] : positions) {
        const std::string_view raw = columns.field(first, first + 10);
        // This is a round trip: the raw text is packed, then laid out again with its point at the
        // kind's column. The layout must equal the raw columns exactly, or the point was
        // misplaced.
        std::string packed = pack_signed(raw);
        std::string laid_out;
        try {
            // A PrintError from the layout means the packed value cannot be written back, and it
            // is reported as a LineError.
            append_signed_field(laid_out, packed, 11, decimal_column);
        } catch (const PrintError& error) {
            throw LineError(error.what());
        }
        if (laid_out != raw) {
            fail_line("Improper decimal point location", columns.line());
        }
        *position = std::move(packed);
    }
}

void decode_rover_second(const LineColumns& columns, DecodedLine& decoded) {
    decoded.sys = "WGS84";
    // A roving observer's columns are kept as written, with no packing. Columns 45 and 56 between
    // them are the blanks the matcher requires.
    decoded.pos1 = columns.field(35, 44);
    decoded.pos2 = columns.field(46, 55);
    decoded.pos3 = columns.field(57, 61);
}

void check_note(const DecodedLine& decoded, std::string_view line, long line_number) {
    // Stations that is_program_code_site accepts carry a program code in column 14. Every other
    // station carries a note there.
    if (is_program_code_site(decoded.stn)) {
        if (!is_character_of(decoded.notes, valid_program_codes)) {
            fail_line("invalid program code " + std::string(decoded.notes) + " in line " + std::to_string(line_number),
                      line);
        }
    } else if (!is_character_of(decoded.notes, valid_notes)) {
        fail_line("invalid note " + std::string(decoded.notes) + " in line " + std::to_string(line_number), line);
    }
}

}  // namespace

DecodedLine decode_line(std::string_view line, const DecodeContext& context) {
    DecodedLine decoded;
    const LineColumns columns(line);
    // This runs before the header match, so a header longer than 80 characters fails too.
    if (columns.size() > line_width) {
        fail_line(std::to_string(columns.size()) + " columns ) ", line);
    }
    // Header matching works on the raw bytes of the line, not on its columns.
    decoded.header = match_header_line(line);
    if (decoded.header) {
        return decoded;
    }
    // Past this point every line is a data line and must be exactly 80 characters long.
    if (columns.size() != line_width) {
        fail_line(std::to_string(columns.size()) + " columns -- only header may be shorter than 80) ", line);
    }
    const std::optional<LineKind> kind = match_data_line(columns);
    if (!kind) {
        fail_line("no match for line", line);
    }
    decoded.kind = *kind;
    decode_common_columns(columns, decoded);
    switch (*kind) {
        case LineKind::Optical:
            decode_optical(columns, context, decoded);
            break;
        case LineKind::RadarFirst:
            decode_radar_first(columns, decoded);
            break;
        case LineKind::RadarSecond:
            decode_radar_second(columns, decoded);
            break;
        case LineKind::SatelliteSecond:
            decode_satellite_second(columns, decoded);
            break;
        case LineKind::RoverSecond:
            decode_rover_second(columns, decoded);
            break;
    }
    // Optical lines already had their time set in decode_optical, next to ra and dec. Radar lines
    // ask for whole seconds.
    if (*kind != LineKind::Optical) {
        const bool radar = *kind == LineKind::RadarFirst || *kind == LineKind::RadarSecond;
        decoded.time = checked_time(decoded.date, radar, context.tally);
    }
    check_note(decoded, line, context.line_number);
    try {
        // The designation is unpacked last from columns 1-12. A failure becomes a LineError, so
        // callers catch one exception type.
        decoded.designation = unpack_designation(decoded.totalid);
    } catch (const DesignationError& error) {
        throw LineError(error.what());
    }
    return decoded;
}

}  // namespace vantiro::obs80
