// 80-column dates ("YYYY MM DD.ddddd") to and from ISO 8601 timestamps.
//
// The date layout, matched against the whole text, \d in its Unicode meaning:
//   ^(?P<year>(?P<century>16|17|18|19|[2-9]\d)\d\d) (?P<month>0[1-9]|10|11|12)
//    (?P<days>(?P<day>0[1-9]|[12]\d|30|31)\.(?P<fractional_day>\d+)) *$
// (one blank between the parts). Whether the day exists in its month is the calendar's to say.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil_scan.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/digits.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

using scan::CodePointCursor;
namespace chrono = std::chrono;

constexpr int secondsPerDay = 86'400;

// 10^0 to 10^6.
constexpr double wholePowersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000};

struct SexDate {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    std::string_view fractionDigits;
};

int digitValue(char32_t c) { return vantiro::text::decimal_digit_value(c); }

std::optional<SexDate> matchSexDate(std::string_view text) {
    CodePointCursor cursor(text);
    SexDate date;
    // Year: 16xx to 19xx, or a first digit 2-9 (ASCII) and any digit.
    const char32_t c1 = cursor.next();
    const char32_t c2 = cursor.next();
    const bool centuryOk = (c1 == U'1' && c2 >= U'6' && c2 <= U'9') || (c1 >= U'2' && c1 <= U'9' && digitValue(c2) >= 0);
    const std::int64_t yearInCentury = centuryOk ? scan::digits(cursor, 2) : -1;
    if (yearInCentury < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    date.year = static_cast<int>((c1 - U'0') * 1000 + digitValue(c2) * 100 + yearInCentury);
    // Month: 01-09, 10, 11, 12 (ASCII).
    const char32_t m1 = cursor.next();
    const char32_t m2 = cursor.next();
    const bool monthOk = (m1 == U'0' && m2 >= U'1' && m2 <= U'9') || (m1 == U'1' && m2 >= U'0' && m2 <= U'2');
    if (!monthOk || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    date.month = static_cast<unsigned>((m1 - U'0') * 10 + (m2 - U'0'));
    // Day: 01-09, 1x, 2x (any digit), 30, 31.
    const char32_t d1 = cursor.next();
    const char32_t d2 = cursor.next();
    const bool dayOk = (d1 == U'0' && d2 >= U'1' && d2 <= U'9') || ((d1 == U'1' || d1 == U'2') && digitValue(d2) >= 0) ||
                       (d1 == U'3' && (d2 == U'0' || d2 == U'1'));
    if (!dayOk || !cursor.skip(U'.')) {
        return std::nullopt;
    }
    date.day = static_cast<unsigned>((d1 - U'0') * 10 + digitValue(d2));
    const std::size_t fractionStart = cursor.offset();
    if (scan::digitRun(cursor).length == 0) {
        return std::nullopt;
    }
    date.fractionDigits = text.substr(fractionStart, cursor.offset() - fractionStart);
    if (!scan::onlyBlanksLeft(cursor)) {
        return std::nullopt;
    }
    return date;
}

// 10^(6 - digits): whole numbers down to 1, then 0.1, 0.01, ...
double precTimeFor(std::size_t fractionDigits) {
    const int exponent = 6 - static_cast<int>(fractionDigits);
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
    const std::optional<SexDate> date = matchSexDate(sexDate);
    if (!date) {
        errorSexVal("date must be \"YYYY MM DD.d...\" not ", sexDate);
    }
    const std::size_t fractionLength = vantiro::text::length(date->fractionDigits);
    const double precTime = precTimeFor(fractionLength);
    countDate(precTime, counts);
    const double seconds = secondsPerDay * detail::decimalTextValue("0." + std::string(date->fractionDigits));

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
    fractionText += date->fractionDigits;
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
