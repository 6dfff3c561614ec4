#pragma once
// Sexagesimal values of the 80-column format with the precision their digits imply: right
// ascension and declination ("HH MM SS.ss" and four shorter layouts) and the date of columns
// 16-32 ("YYYY MM DD.ddddd").

#include <optional>
#include <string_view>

namespace vantiro::obs80 {

// The layouts of a sexagesimal text, in the order they are tried.
enum class SexagesimalLayout {
    Normal,             // "HH MM SS.ss": seconds with a point and any number of decimals
    IntegerSeconds,     // "HH MM SS"
    MinutesHundredths,  // "HH MM.mm"
    MinutesTenths,      // "HH MM.m"
    IntegerMinutes,     // "HH MM"
};

// One sexagesimal text: hours or degrees, minutes, seconds, and the precision in seconds
// (10^-k for k decimals of the seconds, 1 for whole seconds, 0.6 / 6 / 60 for minutes with two,
// one or no decimals).
struct SexagesimalValue {
    int first = 0;
    double minutes = 0;
    double seconds = 0;
    double prec = 0;
    SexagesimalLayout layout = SexagesimalLayout::Normal;
};

// Reads one of the five layouts: fields of one or two digits (of any script) separated by white
// space, white space around. Nothing for any other text.
std::optional<SexagesimalValue> read_sexagesimal(std::string_view text);

// The date of columns 16-32: a year 1600-9999, a month 01-12 and a day 01-31 separated by one
// blank, a point, at least one fraction digit, then blanks only. Whether the day exists in the
// month is left to the calendar.
struct SexagesimalDate {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    std::string_view fraction_digits;  // within the text read
};

std::optional<SexagesimalDate> read_sexagesimal_date(std::string_view text);

// 10^-k as the double nearest to it (k >= 0).
double negative_power_of_ten(int k);

// The value of a decimal text whose digits may be of any script ("56.789", "٥٦.٧"); digits and
// at most one point only.
double decimal_text_value(std::string_view text);

}  // namespace vantiro::obs80
