#pragma once
// The fixed-width fields of 80-column lines as the decoder reads them: publication references
// (columns 73-77), program codes (column 14), signed values and implied decimal points. The
// printer's side is print_fields.hpp.

#include <ostream>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// The five-column reference to the ADES ref ("00123" -> "MPC  123", "a0001" -> "MPS  1"); a
// field that is not a packed MPC or MPS reference comes back unchanged. A "#" field writes a
// trace line to `trace` when given. Throws LineError "Illegal packed reference 'x'" when the
// digits of a packed reference are malformed.
std::string unpack_reference(std::string_view field, std::ostream* trace);

// The program-code character of column 14 to the two-character ADES prog ("A" -> "0g").
// Throws LineError "Illegal program code 'c'".
std::string program_code_prog(std::string_view code);

// A fixed-width signed field to a compact signed number: "+   0.32" -> "+0.32",
// "   42.1" -> "42.1". Throws LineError for an empty text.
std::string pack_signed(std::string_view value);

// A field with an implied decimal point after its first `integer_digits` columns, the point
// put in; an empty text when the field is blank.
std::string implied_decimal(std::string_view field, std::size_t integer_digits);

}  // namespace vantiro::obs80
