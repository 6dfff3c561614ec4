// 80-column dates ("YYYY MM DD.ddddd") to and from ISO 8601 timestamps. The date layout is read by
// obs80/sexagesimal and written by obs80/print_sexagesimal; whether the day exists in its month is the
// calendar's to say.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "obs80/print_sexagesimal.hpp"
#include "obs80/sexagesimal.hpp"
#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/digits.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace chrono = std::chrono;

constexpr int secondsPerDay = 86'400;

// 10^0 to 10^6.
constexpr double wholePowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

// 10^(6 - digits): whole numbers down to 1, then 0.1, 0.01, ...
double precTimeFor(std::size_t fraction_digits) {
    const int exponent = 6 - static_cast<int>(fraction_digits);
    return exponent >= 0 ? wholePowersOfTen[exponent] : detail::negativePowerOfTen(-exponent);
}

void countDate(double precTime, SexagesimalCounts& counts) {
    if (precTime < 1) {
        ++counts.countDateSmall;
    } else if (precTime > 1'000'000) {
        ++counts.countDateBig;
    } else {
        long* const byPrecision[] = {&counts.countDate1,     &counts.countDate10,     &counts.countDate100,
                                     &counts.countDate1000,  &counts.countDate10000,  &counts.countDate100000,
                                     &counts.countDate1000000};
        ++*byPrecision[static_cast<std::size_t>(std::lround(std::log10(precTime)))];
    }
}

chrono::year_month_day calendarDate(int year, unsigned month, unsigned day, std::string_view text) {
    const chrono::year_month_day date{chrono::year{year}, chrono::month{month}, chrono::day{day}};
    if (!date.ok()) {
        throw AdesError("day is out of range for month in '" + std::string(text) + "'");
    }
    return date;
}

void requireYearInRange(const chrono::year_month_day& date) {
    if (static_cast<int>(date.year()) > 9999) {
        throw AdesError("date value out of range");
    }
}

// A non-negative value with leading zeros to `width` digits.
void appendPadded(std::string& out, std::int64_t value, int width) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    if (length < width) {
        out.append(static_cast<std::size_t>(width - length), '0');
    }
    out.append(digits, end);
}

void appendCalendarDate(std::string& out, const chrono::year_month_day& date, char separator) {
    appendPadded(out, static_cast<int>(date.year()), 4);
    out += separator;
    appendPadded(out, static_cast<unsigned>(date.month()), 2);
    out += separator;
    appendPadded(out, static_cast<unsigned>(date.day()), 2);
}

}  // namespace

IsoDate sexDateToISO(std::string_view sexDate, SexagesimalCounts& counts, bool intsec, bool microsec,
                     bool mpc_rounding) {
    const std::optional<vantiro::obs80::SexagesimalDate> date = vantiro::obs80::read_sexagesimal_date(sexDate);
    if (!date) {
        errorSexVal("date must be \"YYYY MM DD.d...\" not ", sexDate);
    }
    const std::size_t fractionLength = vantiro::text::length(date->fraction_digits);
    const double precTime = precTimeFor(fractionLength);
    countDate(precTime, counts);
    const double seconds = secondsPerDay * vantiro::obs80::decimal_text_value("0." + std::string(date->fraction_digits));

    int decimals = 0;
    if (intsec) {
        decimals = 0;
    } else if (microsec) {
        decimals = 6;
    } else if (mpc_rounding) {
        decimals = 3;
    } else {
        decimals = std::clamp(static_cast<int>(fractionLength) - 4, 0, 6);
    }

    // Round half to even: to whole seconds, or the fraction of the second to `decimals` digits.
    std::int64_t wholeSeconds = 0;
    std::int64_t fraction = 0;
    if (decimals == 0) {
        wholeSeconds = static_cast<std::int64_t>(std::nearbyint(seconds));
    } else {
        const double scale = wholePowersOfTen[decimals];
        wholeSeconds = static_cast<std::int64_t>(std::floor(seconds));
        fraction = static_cast<std::int64_t>(std::nearbyint((seconds - static_cast<double>(wholeSeconds)) * scale));
        if (fraction >= static_cast<std::int64_t>(scale)) {
            fraction = 0;
            ++wholeSeconds;
        }
    }

    const chrono::sys_days midnight = calendarDate(date->year, date->month, date->day, sexDate);
    const chrono::sys_seconds instant = midnight + chrono::seconds(wholeSeconds);
    const chrono::sys_days day = chrono::floor<chrono::days>(instant);
    const chrono::year_month_day calendar{day};
    requireYearInRange(calendar);
    const chrono::hh_mm_ss time{instant - day};

    std::string timestamp;
    timestamp.reserve(32);
    appendCalendarDate(timestamp, calendar, '-');
    timestamp += 'T';
    appendPadded(timestamp, time.hours().count(), 2);
    timestamp += ':';
    appendPadded(timestamp, time.minutes().count(), 2);
    timestamp += ':';
    appendPadded(timestamp, time.seconds().count(), 2);
    if (decimals > 0) {
        timestamp += '.';
        appendPadded(timestamp, fraction, decimals);
    }
    timestamp += 'Z';
    std::string fractionText = ".";
    fractionText += date->fraction_digits;
    return {std::move(timestamp), precTime, std::move(fractionText)};
}

std::string isoToSexDate(std::string_view isodate, double prec) {
    std::string text;
    withAdesErrors([&] { vantiro::obs80::append_date_field(text, isodate, prec); });
    return text;
}

}  // namespace ades
