/*
 * Turns the code columns of an optical line into ADES values. Column 15 is first normalised: X, x,
 * V and S become C, and A becomes P. The X codes and A also set a flag. The normalised code is
 * then looked up as a mode, and the packed reference gives the catalogue and the unpacked
 * reference.
 */
#include "obs80/optical_codes.hpp"

#include "obs80/codes.hpp"
#include "obs80/line_error.hpp"
#include "obs80/read_fields.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

bool blank(std::string_view text) { return text::trim(text).empty(); }

}  // namespace

OpticalCodes optical_codes(const CodeColumns& line, std::ostream* trace) {
    OpticalCodes codes;
    std::string_view code = line.code;
    if (code == "X" || code == "x") {
        code = "C";
        codes.deprecated = "X";
    } else if (code == "A") {
        code = "P";
        codes.sub_frm = "B1950.0";
    } else if (code == "V" || code == "S") {
        code = "C";
    }
    const std::optional<std::string_view> mode = code_to_mode.find(code);
    if (!mode) {
        throw LineError("Unknown code '" + std::string(code) + "'");
    }
    codes.mode = *mode;
    // Only the first character of the packed reference names the catalogue; a character the table
    // does not hold gives "UNK".
    codes.ast_cat = code_to_catalogue.find(text::slice(line.packedref, 0, 1)).value_or("UNK");
    if (!blank(line.mag)) {
        codes.band = blank(line.band) ? std::string_view("UNK") : line.band;
    }
    // A note becomes a program code only at stations that is_program_code_site accepts.
    if (!blank(line.notes) && is_program_code_site(line.stn)) {
        codes.prog = program_code_prog(line.notes);
        codes.note_is_prog = true;
    }
    codes.ref = unpack_reference(text::slice(line.packedref, 1, 6), trace);
    return codes;
}

}  // namespace vantiro::obs80
