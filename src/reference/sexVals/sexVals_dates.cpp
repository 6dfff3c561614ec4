// 80-column dates ("YYYY MM DD.ddddd") to and from ISO 8601 timestamps. The date layout is read by
// obs80/sexagesimal; whether the day exists in its month is the calendar's to say.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "obs80/scan.hpp"
#include "obs80/sexagesimal.hpp"
#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/digits.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace scan = vantiro::obs80::scan;
using scan::CodePointCursor;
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

struct IsoTime {
    chrono::year_month_day date;
    int secondOfDay = 0;
    int microseconds = 0;
};

// Reads `minDigits` to `maxDigits` ASCII digits.
std::optional<int> asciiNumber(CodePointCursor& cursor, int minDigits, int maxDigits) {
    int value = 0;
    int count = 0;
    while (count < maxDigits && cursor.peek() >= U'0' && cursor.peek() <= U'9') {
        value = value * 10 + static_cast<int>(cursor.next() - U'0');
        ++count;
    }
    return count >= minDigits ? std::optional(value) : std::nullopt;
}

// "YYYY-MM-DDTHH:MM:SS.ffffffZ" (one to six fraction digits) or "YYYY-MM-DDTHH:MM:SSZ";
// month, day and time fields may have one digit or two.
IsoTime parseIsoTime(std::string_view text) {
    CodePointCursor cursor(text);
    const auto year = asciiNumber(cursor, 4, 4);
    const auto month = year && cursor.skip(U'-') ? asciiNumber(cursor, 1, 2) : std::nullopt;
    const auto day = month && cursor.skip(U'-') ? asciiNumber(cursor, 1, 2) : std::nullopt;
    const auto hour = day && cursor.skip(U'T') ? asciiNumber(cursor, 1, 2) : std::nullopt;
    const auto minute = hour && cursor.skip(U':') ? asciiNumber(cursor, 1, 2) : std::nullopt;
    const auto second = minute && cursor.skip(U':') ? asciiNumber(cursor, 1, 2) : std::nullopt;
    int microseconds = 0;
    bool wellFormed = second.has_value();
    if (wellFormed && cursor.skip(U'.')) {
        const std::size_t start = cursor.offset();
        const auto fraction = asciiNumber(cursor, 1, 6);
        wellFormed = fraction.has_value();
        if (wellFormed) {
            microseconds = *fraction;
            for (std::size_t digits = cursor.offset() - start; digits < 6; ++digits) {
                microseconds *= 10;
            }
        }
    }
    wellFormed = wellFormed && cursor.skip(U'Z') && cursor.at_end();
    if (!wellFormed || *year < 1 || *month < 1 || *month > 12 || *day < 1 || *hour > 23 || *minute > 59 ||
        *second > 59) {
        throw AdesError("time data '" + std::string(text) + "' does not match format 'YYYY-MM-DDTHH:MM:SS[.ffffff]Z'");
    }
    const auto date = calendarDate(*year, static_cast<unsigned>(*month), static_cast<unsigned>(*day), text);
    return {date, *hour * 3600 + *minute * 60 + *second, microseconds};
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

// A day fraction that rounds up to a whole day moves the date to the next day.
std::string isoToSexDate(std::string_view isodate, double prec) {
    const IsoTime time = parseIsoTime(isodate);
    if (!(prec > 0) || !std::isfinite(prec)) {
        throw AdesError("Invalid time precision " + detail::precisionText(prec));
    }
    const double dayFraction = static_cast<double>(time.secondOfDay) / secondsPerDay +
                               (static_cast<double>(time.microseconds) / secondsPerDay) / 1'000'000;
    const int decimals = std::max(1, 6 - static_cast<int>(std::trunc(std::log10(prec))));
    const std::string fixed = vantiro::text::format_fixed(dayFraction, decimals);

    chrono::year_month_day date = time.date;
    if (fixed.front() == '1') {
        date = chrono::year_month_day{chrono::sys_days{date} + chrono::days{1}};
        requireYearInRange(date);
    }
    std::string text;
    text.reserve(24);
    appendCalendarDate(text, date, ' ');
    text += '.';
    const std::string_view digits = std::string_view(fixed).substr(fixed.find('.') + 1);
    text += digits;
    if (digits.size() < 6) {
        text.append(6 - digits.size(), ' ');
    }
    return text;
}

}  // namespace ades
