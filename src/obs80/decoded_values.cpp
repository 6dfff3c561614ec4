/*
 * Turns the date, RA and Dec fields of an 80-column line into ADES values and checks that they
 * print back unchanged. date_to_iso reads the day's fraction, derives precTime from its digit
 * count, converts it to seconds and rounds them, then adds them to the calendar date.
 * ra_to_degrees and dec_to_degrees sum the sexagesimal parts and choose their decimals from the
 * precision of the seconds. The require functions rewrite each value with the print-side writers,
 * and the checked functions read and then require the read-back; an optional LayoutTally is told
 * each layout read.
 */
#include "obs80/decoded_values.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

#include "obs80/line_error.hpp"
#include "obs80/print_error.hpp"
#include "obs80/print_sexagesimal.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace vantiro::obs80 {
namespace {

namespace chrono = std::chrono;

constexpr int seconds_per_day = 86'400;
// One second of time is 1/240 degree (15 arcseconds); one arcsecond is 1/3600 degree.
constexpr double seconds_of_time_in_degrees = 0.004166666666666667;
constexpr double arcseconds_in_degrees = 0.0002777777777777778;

// 10^0 to 10^6.
constexpr double whole_powers_of_ten[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

// 10^(6 - digits): whole numbers down to 1, then 0.1, 0.01, ...
double prec_time_for(std::size_t fraction_digits) {
    // Example: 5 fraction digits of the day give exponent 1, so 10 millionths of a day; 7 digits
    // give exponent -1, so 0.1.
    const int exponent = 6 - static_cast<int>(fraction_digits);
    return exponent >= 0 ? whole_powers_of_ten[exponent] : negative_power_of_ten(-exponent);
}

chrono::year_month_day calendar_date(int year, unsigned month, unsigned day, std::string_view text) {
    const chrono::year_month_day date{chrono::year{year}, chrono::month{month}, chrono::day{day}};
    if (!date.ok()) {
        throw LineError("day is out of range for month in '" + std::string(text) + "'");
    }
    return date;
}

int second_decimals(SecondDecimals decimals, std::size_t fraction_length) {
    switch (decimals) {
        case SecondDecimals::None:
            return 0;
        case SecondDecimals::Micro:
            return 6;
        case SecondDecimals::Milli:
            return 3;
        case SecondDecimals::AsGiven:
            break;
    }
    // AsGiven: 5 fraction digits give 1 decimal, 4 or fewer give 0, and 10 or more are capped at
    // 6.
    return std::clamp(static_cast<int>(fraction_length) - 4, 0, 6);
}

// Decimals of the degrees for a precision of `prec` units of `unit_in_degrees`: enough to show
// the precision, at least one.
int degree_decimals(double prec, double unit_in_degrees) {
    // A precision finer than any double (0 once it underflowed) counts as the finest there is.
    const double step = std::max(prec * unit_in_degrees, std::numeric_limits<double>::denorm_min());
    // Example: 0.01 seconds of time gives a step of about 4.17e-5 degrees, log10 about -4.38,
    // floor -5, so 5 decimals; a step of 1 degree or more gives 0, raised to 1.
    const double decimals = -std::floor(std::log10(step));
    return decimals < 1 ? 1 : static_cast<int>(decimals);
}

SexagesimalValue read_angle(std::string_view text, LayoutTally* tally) {
    const std::optional<SexagesimalValue> value = read_sexagesimal(text);
    if (!value) {
        fail_sexagesimal("sexagesimal date must be \"HH MM SS.ss\" not ", text);
    }
    if (tally != nullptr) {
        tally->angle(value->layout);
    }
    return *value;
}

// Runs a writer of the print side, whose failures count as the line's.
template <typename Write>
std::string written_back(Write&& write) {
    std::string text;
    try {
        // A PrintError is rethrown as LineError, so callers see one exception type for a bad line.
        write(text);
    } catch (const PrintError& error) {
        throw LineError(error.what());
    }
    return text;
}

}  // namespace

IsoTime date_to_iso(std::string_view field, SecondDecimals decimals_wanted, LayoutTally* tally) {
    const std::optional<SexagesimalDate> date = read_sexagesimal_date(field);
    if (!date) {
        fail_sexagesimal("date must be \"YYYY MM DD.d...\" not ", field);
    }
    const std::size_t fraction_length = text::length(date->fraction_digits);
    const double prec_time = prec_time_for(fraction_length);
    if (tally != nullptr) {
        tally->date(prec_time);
    }
    // The day's fraction becomes seconds of the day: "DD.5" gives 43200.
    const double seconds = seconds_per_day * decimal_text_value("0." + std::string(date->fraction_digits));
    const int decimals = second_decimals(decimals_wanted, fraction_length);

    // Round half to even: to whole seconds, or the fraction of the second to `decimals` digits.
    std::int64_t whole_seconds = 0;
    std::int64_t fraction = 0;
    if (decimals == 0) {
        // std::nearbyint follows the current rounding mode, which by default rounds halves to
        // even.
        whole_seconds = static_cast<std::int64_t>(std::nearbyint(seconds));
    } else {
        const double scale = whole_powers_of_ten[decimals];
        // The whole seconds are floored and only the fraction is rounded; a fraction that rounds
        // up to a full second carries: 12.9996 s at 3 decimals gives fraction 1000, so 0 and 13 s.
        whole_seconds = static_cast<std::int64_t>(std::floor(seconds));
        fraction = static_cast<std::int64_t>(std::nearbyint((seconds - static_cast<double>(whole_seconds)) * scale));
        if (fraction >= static_cast<std::int64_t>(scale)) {
            fraction = 0;
            ++whole_seconds;
        }
    }

    const chrono::sys_days midnight = calendar_date(date->year, date->month, date->day, field);
    // Rounding can reach 86400 seconds, so the day is taken again from the instant, which may move
    // the date to the next day with second 0.
    const chrono::sys_seconds instant = midnight + chrono::seconds(whole_seconds);
    const chrono::sys_days day = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day calendar{day};
    // The year is checked after that roll-over because 9999-12-31 can roll into year 10000.
    if (static_cast<int>(calendar.year()) > 9999) {
        throw LineError("date value out of range");
    }

    // The fraction is stored in microseconds: 3 decimals with fraction 80 gives 80 × 1000 = 80000.
    const auto scale = static_cast<int>(whole_powers_of_ten[6 - decimals]);
    return IsoTime{{calendar, static_cast<int>((instant - day).count()), static_cast<int>(fraction) * scale},
                   decimals,
                   prec_time,
                   *date};
}

std::string IsoTime::timestamp() const {
    std::string text;
    text.reserve(32);
    append_iso_date_time(text, moment.date, moment.second_of_day);
    if (decimals > 0) {
        text += '.';
        // The microseconds are cut back to `decimals` digits and zero-padded: 80000 / 1000 = 80
        // prints as "080".
        append_zero_padded(text, moment.microseconds / static_cast<int>(whole_powers_of_ten[6 - decimals]), decimals);
    }
    text += 'Z';
    return text;
}

DegreesValue ra_to_degrees(std::string_view field, LayoutTally* tally) {
    DegreesValue ra{read_angle(field, tally), false, {}};
    // Hours, minutes and seconds become seconds of time and then degrees: "12 30 00" gives 45000
    // s, so 187.5.
    const double seconds = (ra.value.first * 3600.0 + ra.value.minutes * 60) + ra.value.seconds;
    ra.degrees = text::format_fixed(seconds * seconds_of_time_in_degrees,
                                    degree_decimals(ra.value.prec, seconds_of_time_in_degrees));
    return ra;
}

DegreesValue dec_to_degrees(std::string_view field, LayoutTally* tally) {
    static constexpr std::array<std::string_view, 2> signs{"+", "-"};
    const std::string_view sign = text::slice(field, 0, 1);
    // The first character must be "+" or "-"; the angle proper is read from the second character
    // on.
    if (const std::optional<std::string> problem = column_value_problem(sign, 1, 1, signs)) {
        fail_sexagesimal(*problem, field);
    }
    DegreesValue dec{read_angle(field.substr(1), tally), sign == "-", {}};
    const double factor = dec.negative ? -1.0 : 1.0;
    // The sign is applied after the unsigned parts are summed, so "-00 30 00" gives -0.5 even
    // though its degree part is zero.
    const double degrees = factor * ((dec.value.first + dec.value.minutes / 60) + dec.value.seconds / 3600);
    dec.degrees = text::format_fixed(degrees, degree_decimals(dec.value.prec, arcseconds_in_degrees));
    return dec;
}

void require_time_reads_back(std::string_view field, const IsoTime& time) {
    // Seven or more fraction digits of the day give a precTime below one millionth of a day, which
    // is refused before any write-back.
    if (time.prec_time < 1) {
        fail_sexagesimal("time precision too high for ADES: precTime=" + precision_text(time.prec_time), field);
    }
    const std::string reverse = written_back([&](std::string& out) { append_date_field(out, time.moment, time.prec_time); });
    // The texts must match exactly, so any difference in rounding, padding or digits rejects the
    // field.
    if (reverse != field) {
        fail_sexagesimal(" Date invalid reverse: " + std::string(field), reverse);
    }
}

void require_ra_reads_back(std::string_view field, const DegreesValue& ra) {
    const std::string reverse =
        written_back([&](std::string& out) { append_ra_field(out, angle_degrees(ra.degrees), ra.value.prec); });
    if (reverse != field) {
        fail_sexagesimal(" RA invalid reverse  = " + reverse + " vs " + std::string(field) + " decimal " + ra.degrees,
                         field);
    }
}

void require_dec_reads_back(std::string_view field, const DegreesValue& dec) {
    const std::string reverse =
        written_back([&](std::string& out) { append_dec_text_field(out, dec.degrees, dec.value.prec); });
    if (reverse != field) {
        fail_sexagesimal(" Declination invalid reverse  = " + reverse + " vs " + std::string(field) + " decimal " +
                             dec.degrees,
                         field);
    }
}

IsoTime checked_time(std::string_view field, bool whole_seconds, LayoutTally* tally) {
    // The time keeps 3 decimals of the second unless `whole_seconds` asks for rounding to whole
    // seconds.
    IsoTime time = date_to_iso(field, whole_seconds ? SecondDecimals::None : SecondDecimals::Milli, tally);
    require_time_reads_back(field, time);
    return time;
}

DegreesValue checked_ra(std::string_view field, LayoutTally* tally) {
    DegreesValue ra = ra_to_degrees(field, tally);
    require_ra_reads_back(field, ra);
    return ra;
}

DegreesValue checked_dec(std::string_view field, LayoutTally* tally) {
    DegreesValue dec = dec_to_degrees(field, tally);
    require_dec_reads_back(field, dec);
    return dec;
}

std::string precision_value_text(double value) {
    // Integral values below 1e15 in magnitude are printed with no fraction ("10"); all others in
    // their shortest form.
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        return text::format_fixed(value, 0);
    }
    return text::format_shortest(value);
}

}  // namespace vantiro::obs80
