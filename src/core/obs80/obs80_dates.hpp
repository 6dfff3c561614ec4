#pragma once
// The date field of an 80-column line (year, month, day with decimals) and ISO 8601 times.

#include <chrono>
#include <string>
#include <string_view>

#include "obs80/sexagesimal.hpp"

namespace vantiro {

using UtcTime = std::chrono::sys_time<std::chrono::microseconds>;

// "2024", "01", "05.5" -> "2024-01-05T12:00:00.000Z". The day is read as an exact decimal: its
// whole part is the day of the month, its fraction of a day becomes microseconds (ties to
// even), of which the milliseconds are written, truncated. A fraction that rounds up to a
// whole day carries into the next day, month and year. Throws ConversionError for a text that
// is no number and for a date that does not exist.
std::string obs80_date_to_iso(std::string_view year, std::string_view month, std::string_view day);

// The same for a date the 80-column layer has read (its fraction digits ASCII, as the line
// layouts have them).
std::string obs80_date_to_iso(const obs80::SexagesimalDate& date);

// Reads an ISO 8601 date-time: YYYY-MM-DD, optionally one separator character and hh, hh:mm
// or hh:mm:ss with an optional fraction after "." or "," (digits beyond the sixth dropped),
// optionally "Z" or an offset +hh:mm / -hh:mm. No offset means UTC. Surrounding white space is
// ignored. Throws ConversionError naming the text when it does not parse.
UtcTime parse_iso_time(std::string_view time);

// The 17-character date field "YYYY MM DD.dddddd" of an ISO time: the day's six decimals are
// the time of day rounded half to even; a day that rounds up to 1.000000 carries into the next
// day, month and year.
std::string iso_to_obs80_date(std::string_view time);

}  // namespace vantiro
