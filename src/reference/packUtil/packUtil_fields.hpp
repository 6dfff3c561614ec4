#pragma once
// Conversions between fixed-width 80-column fields and ADES values: publication references
// (columns 73-77), program codes (column 14), signed and implicit-decimal numbers.

#include <ostream>
#include <string>
#include <string_view>

namespace ades {

// ADES ref to the five-character field: "MPC 12345" -> "12345", "MPC 100000" -> "@0000",
// "MPC 110000" -> "#0000", "MPS 1" -> "a0001", "MPS 260000" -> "~0000"; any other text keeps
// its last five characters. Throws AdesError for an MPC or MPS reference without a whole
// non-negative number as its second word.
std::string packRef(std::string_view ref);

// The five-character field to the ADES ref ("00123" -> "MPC  123"); a field that is not a
// packed MPC or MPS reference comes back unchanged. A "#" field writes a trace line to `trace`.
// Throws AdesError when the digits of a packed reference are malformed.
std::string unpackRef(std::string_view packedref, std::ostream& trace);

// The program-code character of column 14 to the two-character ADES prog ("A" -> "0g").
// Throws AdesError "Illegal program code 'c'".
std::string packProgID(std::string_view c);

// The two-character ADES prog to the column-14 character; a blank for values above 93.
// Throws AdesError "Illegal packed prog ID 's' in xml".
char unpackProgID(std::string_view s);

// A fixed-width signed field to a compact signed number: "+   0.32" -> "+0.32",
// "   42.1" -> "42.1". Throws AdesError for an empty text.
std::string packSigned(std::string_view value);

// A compact signed number laid out in `outLen` characters with the sign in the first column
// (a "+" is added in front of a digit) and the decimal point in column `nDecimal`; longer
// when the value does not fit.
std::string unPackSigned(std::string_view value, int outLen, int nDecimal);

// `value` as a number with width - decimal decimals, right-aligned in `width` characters
// ("3.14159", 6, 3 -> " 3.142"). Throws AdesError when `value` is not a number.
std::string packImplicitDecimal(std::string_view value, int width, int decimal);

// Returns `s` unchanged.
std::string unpackImplicitDecimal(std::string_view s, int decimal);

}  // namespace ades
