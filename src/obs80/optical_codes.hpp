#pragma once
// The ADES values an optical line's codes stand for: the mode of column 15 (with the flags of
// the codes that stand for something more), the catalogue of column 72, the band of column 71,
// the program code of column 14 at the stations that write one, and the reference of columns
// 73-77.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "obs80/line_decoder.hpp"

namespace vantiro::obs80 {

struct OpticalCodes {
    std::string_view mode;        // "X" and "x" read as "C", "A" as "P", "V" and "S" as "C"
    std::string_view deprecated;  // "X" for the codes "X" and "x", else empty
    std::string_view sub_frm;     // "B1950.0" for the code "A", else empty
    std::string_view ast_cat;     // the catalogue's name, "UNK" for a code without one
    std::optional<std::string_view> band;  // "UNK" for a blank band; none without a magnitude
    std::string prog;             // at a program-code station with a note, else empty
    bool note_is_prog = false;    // the note was the program code, and the line has no note
    std::string ref;              // unpacked
};

// The columns the codes are read from, as written.
struct CodeColumns {
    std::string_view code, notes, mag, band, packedref, stn;
};

// The codes of an optical line; a "#" reference writes a trace line to `trace` when given.
// Throws LineError for a column-15 code that is not optical ("Unknown code 'c'") and for a
// malformed packed reference.
OpticalCodes optical_codes(const CodeColumns& columns, std::ostream* trace);

inline OpticalCodes optical_codes(const DecodedLine& line, std::ostream* trace) {
    return optical_codes(CodeColumns{line.code, line.notes, line.mag, line.band, line.packedref, line.stn}, trace);
}

}  // namespace vantiro::obs80
