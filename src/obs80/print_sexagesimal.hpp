#pragma once
// Right ascension, declination and the date of columns 16-32 written at the precision an
// observation states; sexagesimal.hpp reads them back.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// The decimal degrees of an angle text. Throws PrintError "could not convert string to float:
// 'x'" for a text that is no number and "Invalid angle 'x'" for a million degrees or more.
double angle_degrees(std::string_view text);

// Appends "HH MM SS.sss", padded to 12 characters, for decimal degrees at precision `prec`: a
// power of ten of seconds up to 1, or 0.6, 6, 60 for minutes with two, one or no decimals. Half
// a unit of the precision is added before the minutes are cut; seconds that round to 60 carry
// into the minutes, minutes into the hours, and 24 hours wrap to 0. `degrees` comes from
// angle_degrees. Throws PrintError for another precision.
void append_ra_field(std::string& out, double degrees, double prec);

// Appends "sDD MM SS.ss" likewise, the sign "-" below zero and for minus zero.
void append_dec_field(std::string& out, double degrees, double prec);

// The same for a decimal degrees text; a text that reads as zero keeps its own sign ("-0.0").
void append_dec_text_field(std::string& out, std::string_view degrees, double prec);

// Appends "YYYY MM DD.dddddd" for an ISO time "YYYY-MM-DDTHH:MM:SS[.ffffff]Z" (month, day and
// time fields of one or two digits), with the decimals of the day that `prec` (in millionths of
// a day) implies, blank-filled to six. A fraction that rounds up to a whole day moves the date
// to the next day. Throws PrintError for another text, a day the month lacks, a year past 9999
// and a precision that is not positive and finite.
void append_date_field(std::string& out, std::string_view iso_time, double prec);

// Appends `value` (>= 0) with leading zeros to at least `width` digits.
void append_zero_padded(std::string& out, std::int64_t value, int width);

// Appends "YYYY-MM-DDThh:mm:ss" for a date and a second of its day.
void append_iso_date_time(std::string& out, const std::chrono::year_month_day& date, std::int64_t second_of_day);

// A moment as an ISO time gives it: the date, the second of its day and the microseconds.
struct DateTime {
    std::chrono::year_month_day date;
    int second_of_day = 0;
    int microseconds = 0;
};

// The same as append_date_field for a moment already read.
void append_date_field(std::string& out, const DateTime& time, double prec);

// A precision as messages show it: shortest plain form from 1e-4 up, exponent form below.
std::string precision_text(double value);

}  // namespace vantiro::obs80
