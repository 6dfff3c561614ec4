#pragma once
// Right ascension and declination between the 12-column sexagesimal fields of an 80-column
// line and degrees.

#include <string>
#include <string_view>

namespace vantiro {

// "10 00 36.00" or "10 00.60" (hours, minutes and optional seconds separated by white space)
// to degrees. Throws ConversionError "invalid RA field '{field}'" unless there are two or three
// parts, and a ConversionError naming the part when one is no number.
double sexagesimal_ra_to_deg(std::string_view field);

// "-00 30 00.0" to degrees; the sign is taken from the first part's leading "-", so minus zero
// degrees still give a negative result. Throws as above with "invalid Dec field '{field}'".
double sexagesimal_dec_to_deg(std::string_view field);

// A right ascension reduced to one turn, 0 up to 360 degrees (a tiny negative angle and -0.0
// give 0); a value that is not finite comes back as it is.
double right_ascension_within_a_turn(double degrees) noexcept;

// Degrees to "HH MM SS.ss ", the angle taken modulo 360; rounding that reaches 60 seconds
// carries into the minutes and hours (24 h becomes 0 h). Throws ConversionError for a value
// that is not finite.
std::string deg_to_ra_sexagesimal(double degrees);

// Degrees to "+DD MM SS.s " (sign "-" only below zero); rounding that reaches 60 seconds carries
// into the minutes and degrees. Throws ConversionError for a value that is not finite.
std::string deg_to_dec_sexagesimal(double degrees);

}  // namespace vantiro
