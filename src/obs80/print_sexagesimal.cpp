/*
 * Prints the sexagesimal and date fields of 80-column lines. Right ascension and declination in
 * degrees are split into whole hours or degrees and a remainder in seconds.
 * append_minutes_and_seconds rounds that remainder at the given precision, carrying a full minute
 * of seconds into the minutes and 60 minutes into the whole part, and right ascension then wraps
 * 24 hours to 0. Observation times are parsed from ISO 8601 text into a date, a second of the day
 * and microseconds. They are then written as a date with a decimal day fraction, whose rounding
 * can move the date on by one day. Every failure is a PrintError.
 */
#include "obs80/print_sexagesimal.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "obs80/print_error.hpp"
#include "text/code_point_cursor.hpp"
#include "text/numbers.hpp"

namespace vantiro::obs80 {
namespace {

namespace chrono = std::chrono;

// These are degrees per second of time (1/240) and per arcsecond (1/3600).
constexpr double seconds_of_time_in_degrees = 0.004166666666666667;
constexpr double arcseconds_in_degrees = 0.0002777777777777778;
constexpr std::size_t angle_width = 12;
constexpr int seconds_per_day = 86'400;

// A precision of 0.6, 6 or 60 seconds ends the field at minutes, with 2, 1 or 0 decimals of a
// minute.
bool is_minutes_layout(double prec) { return prec == 0.6 || prec == 6 || prec == 60; }

// value + 100 with `decimals` decimals, its first digit left out: two digits before the point.
void append_two_digit_fixed(std::string& out, double value, int decimals) {
    // Adding 100 and dropping the first character forces two digits before the point: 5.25 prints
    // as "105.25" and becomes "05.25".
    const std::size_t start = out.size();
    text::append_fixed(out, value + 100, decimals);
    out.erase(start, 1);
}

// Appends "MM SS.sss" (or "MM.mm") for `rest` seconds at precision `prec`; returns 1 when the
// minutes carry into the hours or degrees, else 0.
int append_minutes_and_seconds(std::string& out, double rest, double prec) {
    if (is_minutes_layout(prec)) {
        const int decimals = prec == 0.6 ? 2 : prec == 6 ? 1 : 0;
        const std::size_t start = out.size();
        append_two_digit_fixed(out, rest / 60, decimals);
        // Rounding can give 60 minutes. For example, 3599.9 s at precision 6 is 59.998 minutes,
        // printed "60.0"; it is rewritten as "00.0" with a carry of 1.
        if (out.compare(start, 2, "60") != 0) return 0;
        out.resize(start);
        append_two_digit_fixed(out, 0, decimals);
        return 1;
    }
    // Only precisions in (0, 1] pass this test; NaN fails it too.
    if (!(prec > 0 && prec <= 1)) {
        throw PrintError("Unsupported precision " + precision_text(prec) + " for a sexagesimal value");
    }
    // Half a precision step is added before dividing, so seconds that would round up to a full
    // minute already count in the next one. For example, 119.9996 s at precision 0.001 gives 2
    // minutes and -0.0004 s, which prints "00.000".
    auto minutes = static_cast<std::int64_t>((rest + 0.5 * prec) / 60);
    rest -= static_cast<double>(minutes) * 60;
    // The number of decimals comes from the precision: 0.01 gives 2, and 1 gives 0. A precision
    // such as 0.5 also gives 0, because log10 is truncated.
    const int decimals = -static_cast<int>(std::trunc(std::log10(prec)));
    std::string seconds;
    append_two_digit_fixed(seconds, rest, decimals);
    // Seconds that still round to 60 become 00, and one minute is added.
    if (seconds.starts_with("60")) {
        seconds.clear();
        append_two_digit_fixed(seconds, 0, decimals);
        ++minutes;
    }
    int carry = 0;
    // The carry is returned, and append_angle adds it to the hours or degrees.
    if (minutes >= 60) {
        minutes -= 60;
        carry = 1;
    }
    append_two_digit_fixed(out, static_cast<double>(minutes), 0);
    out += ' ';
    out += seconds;
    return carry;
}

// Appends the sign (unless 0), the hours or degrees `whole`, a blank and the minutes and
// seconds of `rest` seconds, padded to 12 characters.
void append_angle(std::string& out, char sign, std::int64_t whole, double rest, double prec, bool wrap_at_24) {
    std::string minutes_and_seconds;
    whole += append_minutes_and_seconds(minutes_and_seconds, rest, prec);
    // Only right ascension wraps: hours carried up to 24 are written as 00.
    if (wrap_at_24 && whole == 24) whole = 0;
    const std::size_t start = out.size();
    if (sign != 0) out += sign;
    append_two_digit_fixed(out, static_cast<double>(whole), 0);
    out += ' ';
    out += minutes_and_seconds;
    // A shorter result is padded to 12 columns; a longer one is not cut.
    if (out.size() - start < angle_width) out.append(angle_width - (out.size() - start), ' ');
}

// Reads `min_digits` to `max_digits` ASCII digits.
std::optional<int> ascii_number(text::CodePointCursor& cursor, int min_digits, int max_digits) {
    int value = 0;
    int count = 0;
    // Reading stops at max_digits, so for a five-digit year the fifth digit is left for the
    // following skip('-') to reject.
    while (count < max_digits && cursor.peek() >= U'0' && cursor.peek() <= U'9') {
        value = value * 10 + static_cast<int>(cursor.next() - U'0');
        ++count;
    }
    return count >= min_digits ? std::optional(value) : std::nullopt;
}

chrono::year_month_day calendar_date(int year, unsigned month, unsigned day, std::string_view text) {
    const chrono::year_month_day date{chrono::year{year}, chrono::month{month}, chrono::day{day}};
    if (!date.ok()) throw PrintError("day is out of range for month in '" + std::string(text) + "'");
    return date;
}

// "YYYY-MM-DDTHH:MM:SS.ffffffZ" (one to six fraction digits) or "YYYY-MM-DDTHH:MM:SSZ"; month,
// day and time fields of one digit or two.
DateTime read_iso_time(std::string_view text) {
    text::CodePointCursor cursor(text);
    const auto year = ascii_number(cursor, 4, 4);
    // Each field is read only if the one before it and its separator were read. The first failure
    // leaves every later optional empty.
    const auto month = year && cursor.skip(U'-') ? ascii_number(cursor, 1, 2) : std::nullopt;
    const auto day = month && cursor.skip(U'-') ? ascii_number(cursor, 1, 2) : std::nullopt;
    const auto hour = day && cursor.skip(U'T') ? ascii_number(cursor, 1, 2) : std::nullopt;
    const auto minute = hour && cursor.skip(U':') ? ascii_number(cursor, 1, 2) : std::nullopt;
    const auto second = minute && cursor.skip(U':') ? ascii_number(cursor, 1, 2) : std::nullopt;
    int microseconds = 0;
    bool well_formed = second.has_value();
    if (well_formed && cursor.skip(U'.')) {
        const std::size_t start = cursor.offset();
        const auto fraction = ascii_number(cursor, 1, 6);
        well_formed = fraction.has_value();
        if (well_formed) {
            microseconds = *fraction;
            // A fraction of fewer than six digits is scaled to microseconds: ".25" reads 25 and,
            // with four digits missing, becomes 250000.
            for (std::size_t digits = cursor.offset() - start; digits < 6; ++digits) microseconds *= 10;
        }
    }
    well_formed = well_formed && cursor.skip(U'Z') && cursor.at_end();
    // The short-circuit on well_formed means the optionals are dereferenced only when all were
    // read. Seconds stop at 59, so a second of 60 is rejected.
    if (!well_formed || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 ||
        *second > 59) {
        throw PrintError("time data '" + std::string(text) + "' does not match format 'YYYY-MM-DDTHH:MM:SS[.ffffff]Z'");
    }
    // A day past the end of its month is caught here rather than by the range checks above.
    const auto date = calendar_date(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day), text);
    return {date, *hour * 3600 + *minute * 60 + *second, microseconds};
}

}  // namespace

void append_zero_padded(std::string& out, std::int64_t value, int width) {
    std::array<char, 24> digits;
    // 24 characters hold any int64 in decimal with its sign, so to_chars has room.
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto length = static_cast<int>(end - digits.data());
    if (length < width) out.append(static_cast<std::size_t>(width - length), '0');
    out.append(digits.data(), end);
}

void append_iso_date_time(std::string& out, const chrono::year_month_day& date, std::int64_t second_of_day) {
    append_zero_padded(out, static_cast<int>(date.year()), 4);
    out += '-';
    append_zero_padded(out, static_cast<unsigned>(date.month()), 2);
    out += '-';
    append_zero_padded(out, static_cast<unsigned>(date.day()), 2);
    out += 'T';
    // The second of the day is split into hours, minutes and seconds; for example, 45296 gives
    // 12:34:56.
    append_zero_padded(out, second_of_day / 3600, 2);
    out += ':';
    append_zero_padded(out, second_of_day / 60 % 60, 2);
    out += ':';
    append_zero_padded(out, second_of_day % 60, 2);
}

double angle_degrees(std::string_view text) {
    const std::optional<double> degrees = text::parse_double(text);
    if (!degrees) throw PrintError("could not convert string to float: '" + std::string(text) + "'");
    // The negated test rejects NaN and infinities as well as magnitudes of 1e6 degrees or more.
    if (!(std::fabs(*degrees) < 1e6)) throw PrintError("Invalid angle '" + std::string(text) + "'");
    return *degrees;
}

void append_ra_field(std::string& out, double degrees, double prec) {
    // 240 seconds of time make one degree. For example, 180.5 degrees is 43320 s, which is 12
    // hours with 120 s left for the minutes and seconds.
    double seconds = degrees / seconds_of_time_in_degrees;
    const auto hours = static_cast<std::int64_t>(seconds / 3600);
    seconds -= static_cast<double>(hours) * 3600;
    append_angle(out, 0, hours, seconds, prec, true);
}

void append_dec_field(std::string& out, double degrees, double prec) {
    double seconds = degrees / arcseconds_in_degrees;
    char sign = '+';
    // A negative angle is written as "-" and its magnitude, so the truncation below works on a
    // non-negative number.
    if (seconds < 0) {
        sign = '-';
        seconds = -seconds;
    } else if (std::signbit(degrees)) {
        sign = '-';  // minus zero keeps its sign
    }
    const auto whole = static_cast<std::int64_t>(seconds / 3600);
    seconds -= static_cast<double>(whole) * 3600;
    append_angle(out, sign, whole, seconds, prec, false);
}

void append_dec_text_field(std::string& out, std::string_view degrees, double prec) {
    double value = angle_degrees(degrees);
    // The sign of a zero is taken from the text, so "-0.0" is written with "-" whichever zero the
    // parse gives.
    if (value == 0) {
        value = degrees.starts_with("-") ? -0.0 : 0.0;
    }
    append_dec_field(out, value, prec);
}

void append_date_field(std::string& out, std::string_view iso_time, double prec) {
    append_date_field(out, read_iso_time(iso_time), prec);
}

void append_date_field(std::string& out, const DateTime& time, double prec) {
    // NaN fails the test prec > 0 as well.
    if (!(prec > 0) || !std::isfinite(prec)) throw PrintError("Invalid time precision " + precision_text(prec));
    // The fraction of the day includes the microseconds; for example, 12:00:00.5 is 43200/86400 +
    // 0.5/86400, about 0.5000058.
    const double day_fraction = static_cast<double>(time.second_of_day) / seconds_per_day +
                                (static_cast<double>(time.microseconds) / seconds_per_day) / 1'000'000;
    // A precision of 1 millionth of a day gives 6 decimals, 10 gives 5 and 100 gives 4. A
    // precision of 1e6 would give 0 and is raised to 1.
    const int decimals = std::max(1, 6 - static_cast<int>(std::trunc(std::log10(prec))));

    chrono::year_month_day date = time.date;
    const std::size_t start = out.size();
    // The fraction goes first, to see whether it rounds up to a whole day; the date goes before it.
    text::append_fixed(out, day_fraction, decimals);
    // A fraction such as 0.9999999 rounded to 6 decimals prints "1.000000". The leading "1" is a
    // whole day, so the date moves on one day and the fraction is left as zeros.
    if (out[start] == '1') {
        date = chrono::year_month_day{chrono::sys_days{date} + chrono::days{1}};
    }
    // A year above 9999 would need five columns. The fraction already written is removed before
    // the throw, so `out` is left as it was.
    if (static_cast<int>(date.year()) > 9999) {
        out.resize(start);
        throw PrintError("date value out of range");
    }
    std::string prefix;  // ten characters: no allocation
    append_zero_padded(prefix, static_cast<int>(date.year()), 4);
    prefix += ' ';
    append_zero_padded(prefix, static_cast<unsigned>(date.month()), 2);
    prefix += ' ';
    append_zero_padded(prefix, static_cast<unsigned>(date.day()), 2);
    // "0.dddddd" becomes "YYYY MM DD.dddddd".
    out.replace(start, out.find('.', start) - start, prefix);
    const std::size_t digits = out.size() - (start + prefix.size() + 1);
    // A coarse precision leaves fewer than six fraction digits; blanks pad them so the field keeps
    // its width.
    if (digits < 6) out.append(6 - digits, ' ');
}

std::string precision_text(double value) {
    std::array<char, 32> buffer;
    const double magnitude = std::fabs(value);
    // Magnitudes below 1e-4 are written in scientific form and all others in fixed form, so a
    // message shows "1e-05" rather than a long row of zeros.
    const auto format = magnitude != 0 && magnitude < 1e-4 ? std::chars_format::scientific : std::chars_format::fixed;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace vantiro::obs80
