#pragma once
// The fixed-width fields of 80-column lines as the printer writes them: decimal values with
// their point at a given column, signed values with the sign in the first column, implied
// decimal points, publication references (columns 73-77), program codes (column 14) and bands
// (column 71).

#include <array>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// Appends `value` with its decimal point at column `point_column` (1-based) of a field of
// `width` characters, as align_decimal lays it out: longer than `width` when it does not fit.
// Throws PrintError "Illegal string x for decimal value" for a value with more than one point
// and "Illegal justification string D" for a negative point column.
void append_decimal_field(std::string& out, std::string_view value, int width, int point_column);

// The same cut to `width` characters.
void append_cut_decimal_field(std::string& out, std::string_view value, int width, int point_column);

// Appends a signed value in `width` characters: a sign ("+" added in front of a digit) in the
// first column and the point at column `point_column`; a value that starts with neither sign
// nor digit is laid out as append_decimal_field does.
void append_signed_field(std::string& out, std::string_view value, int width, int point_column);

// Appends a value laid out with its point at `point_column` of `width` characters, then that
// column taken out (an implied decimal point); width - 1 blanks for an empty value. With
// `signed_value` the value is laid out as append_signed_field does.
void append_implied_decimal_field(std::string& out, std::string_view value, int width, int point_column,
                                  bool signed_value = false);

// A publication reference in its five columns: "MPC 12345" -> "12345", "MPC 100000" -> "@0000",
// "MPC 110000" -> "#0000", "MPS 1" -> "a0001", "MPS 260000" -> "~0000"; any other text keeps its
// last five characters. Throws PrintError for an MPC or MPS reference without a whole
// non-negative number as its second word.
std::string pack_reference(std::string_view ref);
// Whether the columns pack_reference gives read back as a reference: MPC and MPS references
// do, and other texts whose last five characters read as themselves.
bool reference_reads_back(std::string_view ref);

// The column-14 character of a two-character ADES prog ("0g" -> "A"); a blank for values above
// 93. Throws PrintError "Illegal packed prog ID 's' in xml".
char program_code_column(std::string_view prog);

struct BandConversion {
    std::string_view ades;
    std::string_view obs80;
};

// ADES bands whose column 71 is not simply their second character.
inline constexpr std::array<BandConversion, 9> band_conversions{{
    {"Vj", "V"},
    {"VR", "V"},
    {"Rc", "R"},
    {"Rj", "R"},
    {"Ic", "I"},
    {"Bj", "B"},
    {"Uj", "U"},
    {"Gb", "G"},
    {"Gr", "G"},
}};

// Column 71 of an ADES band: from band_conversions, else the second character of a longer
// band, else the band itself; "UNK" (unknown band) is a blank.
std::string_view band_column(std::string_view band) noexcept;

}  // namespace vantiro::obs80
