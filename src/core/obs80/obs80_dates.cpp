/*
 * Converts between the 80-column date field and ISO 8601 UTC times counted in microseconds. Both
 * readers of the 80-column date feed iso_of_day, which checks the calendar date and adds the day
 * fraction rounded to microseconds. The writer parses ISO with IsoReader and then rounds the time
 * of day to six decimals of a day. Each direction keeps the years 1 to 9999 and checks them again
 * after a fraction, offset or rounding has moved the time.
 */
#include "core/obs80/obs80_dates.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "core/errors.hpp"
#include "core/obs80/obs80_numbers.hpp"
#include "obs80/print_sexagesimal.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

using std::chrono::days;
using std::chrono::microseconds;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr int kLastYear = 9999;

// The date, when it exists in the years 1 to 9999.
std::optional<sys_days> existing_date(std::int64_t year, std::int64_t month, std::int64_t day) {
    // The ranges are checked before the casts, so a huge year or a negative month cannot wrap.
    // date.ok() then rejects days the month lacks, such as 2023 02 29.
    if (year < 1 || year > kLastYear || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{static_cast<int>(year)},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return sys_days{date};
}

bool within_years(UtcTime time) {
    // A fraction or an offset can move a valid date out of range. For example, 9999-12-31 plus a
    // fraction that rounds to a whole day lands in year 10000.
    const year_month_day date{std::chrono::floor<days>(time)};
    return date.year() >= std::chrono::year{1} && date.year() <= std::chrono::year{kLastYear};
}

// Whole microseconds of `fraction` of a day, rounded half to even. Fifteen digits and a flag
// for the rest are enough: 10^-15 day is far below a microsecond, so the dropped digits only
// decide ties.
std::int64_t fraction_to_microseconds(const obs80::ExactDecimal& number) {
    std::int64_t digits = 0;
    for (std::size_t i = 0; i < obs80::ExactDecimal::kept_digits; ++i) {
        digits = digits * 10 + (i < number.fraction_length ? number.fraction[i] - '0' : 0);
    }
    // digits / 10^15 day = digits * 864 / 10^7 microseconds.
    constexpr std::int64_t divisor = 10'000'000;
    // digits stays below 10^15, so the product stays below 8.64e17 and fits in int64. For ".5",
    // 5e14 × 864 / 1e7 = 43,200,000,000 µs, which is twelve hours with remainder 0.
    const std::int64_t scaled = digits * 864;
    const std::int64_t quotient = scaled / divisor;
    const std::int64_t remainder = scaled % divisor;
    // An exact half is a tie only when no nonzero digit was dropped, and a tie then rounds an odd
    // quotient up to even. Fifteen nines give 86,399,999,999 with remainder 9,999,136, which
    // rounds to 86,400,000,000. That is a whole day, carrying into the next date.
    const bool above_half = remainder > divisor / 2 || (remainder == divisor / 2 && number.more_nonzero);
    const bool tie_to_odd = remainder == divisor / 2 && !number.more_nonzero && quotient % 2 == 1;
    return quotient + (above_half || tie_to_odd ? 1 : 0);
}

// "YYYY-MM-DDThh:mm:ss.sssZ", the milliseconds truncated.
std::string format_iso_milliseconds(UtcTime time) {
    const sys_days date = std::chrono::floor<days>(time);
    const year_month_day ymd{date};
    // micro counts microseconds since midnight. Dividing by 1000 and taking % 1000 truncates, so
    // 999.9 ms writes .999.
    const std::int64_t micro = (time - date).count();
    std::string out;
    out.reserve(24);
    obs80::append_iso_date_time(out, ymd, micro / 1'000'000);
    out += '.';
    obs80::append_zero_padded(out, micro / 1000 % 1000, 3);
    out += 'Z';
    return out;
}

// Reads the ISO 8601 forms accepted by parse_iso_time, ASCII digits only.
class IsoReader {
public:
    explicit IsoReader(std::string_view text) : text_(text) {}

    std::optional<UtcTime> read() {
        // Each part has an exact digit count, so "2024-1-5" fails. Year 0000 fails in
        // existing_date.
        const auto year = number(4);
        const auto month = literal('-') ? number(2) : std::nullopt;
        const auto day = literal('-') ? number(2) : std::nullopt;
        if (!year || !month || !day) {
            return std::nullopt;
        }
        const auto date = existing_date(*year, *month, *day);
        if (!date) {
            return std::nullopt;
        }
        if (at_end()) {
            return UtcTime{*date};
        }
        // Any one character separates date and time: 'T', a blank or a multi-byte UTF-8 character
        // alike.
        skip_separator();
        const auto time_of_day = read_time_of_day();
        if (!time_of_day) {
            return std::nullopt;
        }
        const auto offset = read_offset();
        if (!offset || !at_end()) {
            return std::nullopt;
        }
        // Subtracting the offset gives UTC. "2024-01-01T12:00-05:00" becomes 17:00Z. "01:00+02:00"
        // becomes 23:00 on the day before.
        const UtcTime time = UtcTime{*date} + *time_of_day - *offset;
        if (!within_years(time)) {
            return std::nullopt;
        }
        return time;
    }

private:
    bool at_end() const { return position_ >= text_.size(); }

    bool literal(char expected) {
        if (at_end() || text_[position_] != expected) {
            return false;
        }
        ++position_;
        return true;
    }

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    // Exactly `count` ASCII digits.
    std::optional<std::int64_t> number(int count) {
        std::int64_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (at_end() || !is_digit(text_[position_])) {
                return std::nullopt;
            }
            value = value * 10 + (text_[position_++] - '0');
        }
        return value;
    }

    // One character of any kind, UTF-8 continuation bytes included.
    void skip_separator() {
        ++position_;
        while (!at_end() && (static_cast<unsigned char>(text_[position_]) & 0xC0) == 0x80) {
            ++position_;
        }
    }

    // hh, hh:mm or hh:mm:ss, then an optional fraction of the second.
    std::optional<microseconds> read_time_of_day() {
        const auto hour = number(2);
        // "24:00" fails here, and a leap second ":60" fails below.
        if (!hour || *hour > 23) {
            return std::nullopt;
        }
        std::int64_t minute = 0;
        std::int64_t second = 0;
        std::int64_t micro = 0;
        if (literal(':')) {
            const auto read_minute = number(2);
            if (!read_minute || *read_minute > 59) {
                return std::nullopt;
            }
            minute = *read_minute;
            if (literal(':')) {
                const auto read_second = number(2);
                if (!read_second || *read_second > 59) {
                    return std::nullopt;
                }
                second = *read_second;
                // A fraction is read only after seconds. After hh or hh:mm, a '.' is left for
                // read_offset, which rejects it.
                if (literal('.') || literal(',')) {
                    const auto fraction = read_fraction();
                    if (!fraction) {
                        return std::nullopt;
                    }
                    micro = *fraction;
                }
            }
        }
        return microseconds{((*hour * 60 + minute) * 60 + second) * 1'000'000 + micro};
    }

    // One or more digits; the first six give microseconds, the rest are dropped.
    std::optional<std::int64_t> read_fraction() {
        std::int64_t micro = 0;
        int count = 0;
        while (!at_end() && is_digit(text_[position_])) {
            // Digits past the sixth are consumed but truncated, so ".1234567" gives 123456 µs. A
            // short fraction is scaled up below, so ".5" gives 500000.
            if (count < 6) {
                micro = micro * 10 + (text_[position_] - '0');
            }
            ++count;
            ++position_;
        }
        if (count == 0) {
            return std::nullopt;
        }
        for (int i = count; i < 6; ++i) {
            micro *= 10;
        }
        return micro;
    }

    // Nothing, "Z", or +hh:mm / -hh:mm: the time to subtract to reach UTC.
    std::optional<microseconds> read_offset() {
        if (at_end() || literal('Z')) {
            return microseconds{0};
        }
        const bool negative = literal('-');
        if (!negative && !literal('+')) {
            return std::nullopt;
        }
        const auto hours = number(2);
        // The offset must be hh:mm with the colon, so "+0200" and "+02" fail.
        const auto minutes = literal(':') ? number(2) : std::nullopt;
        if (!hours || !minutes || *hours > 23 || *minutes > 59) {
            return std::nullopt;
        }
        const microseconds offset{(*hours * 60 + *minutes) * 60'000'000};
        return negative ? -offset : offset;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace

namespace {

// The ISO time of a day with its fraction; `shown` names the date in failure messages.
template <typename Shown>
std::string iso_of_day(std::int64_t year, std::int64_t month, const obs80::ExactDecimal& day, Shown shown) {
    // A negative day is rejected before its whole part is checked as a day of the month.
    const auto date = day.negative ? std::nullopt : existing_date(year, month, day.whole);
    if (!date) {
        throw ConversionError("date does not exist: '" + shown() + "'");
    }
    const UtcTime time = UtcTime{*date} + microseconds{fraction_to_microseconds(day)};
    if (!within_years(time)) {
        throw ConversionError("date does not exist: '" + shown() + "'");
    }
    return format_iso_milliseconds(time);
}

}  // namespace

std::string obs80_date_to_iso(std::string_view year, std::string_view month, std::string_view day) {
    const auto shown = [&] { return std::string(year) + " " + std::string(month) + " " + std::string(day); };
    const auto year_value = obs80::read_whole_number(year);
    const auto month_value = obs80::read_whole_number(month);
    const auto day_value = obs80::read_exact_decimal(day);
    if (!year_value || !month_value || !day_value) {
        throw ConversionError("invalid date '" + shown() + "'");
    }
    return iso_of_day(*year_value, *month_value, *day_value, shown);
}

std::string obs80_date_to_iso(const obs80::SexagesimalDate& date) {
    obs80::ExactDecimal day;
    day.whole = date.day;
    // The first kept_digits digits fill the fraction. Later digits only record whether something
    // nonzero was dropped, which decides ties.
    for (const char digit : date.fraction_digits) {
        if (day.fraction_length < obs80::ExactDecimal::kept_digits) {
            day.fraction[day.fraction_length++] = digit;
        } else if (digit != '0') {
            day.more_nonzero = true;
        }
    }
    const auto shown = [&] {
        return std::to_string(date.year) + " " + std::to_string(date.month) + " " + std::to_string(date.day) + "." +
               std::string(date.fraction_digits);
    };
    return iso_of_day(date.year, date.month, day, shown);
}

UtcTime parse_iso_time(std::string_view time) {
    // The text is trimmed before reading, but the error message quotes it as given.
    const auto parsed = IsoReader(text::trim(time)).read();
    if (!parsed) {
        throw ConversionError("Invalid ISO 8601 time: '" + std::string(time) + "'");
    }
    return *parsed;
}

std::string iso_to_obs80_date(std::string_view time) {
    const UtcTime utc = parse_iso_time(time);
    sys_days date = std::chrono::floor<days>(utc);
    const std::int64_t micro = (utc - date).count();
    // Six decimals of a day: micro / 86,400, rounded half to even.
    std::int64_t decimals = micro / 86'400;
    const std::int64_t twice_remainder = 2 * (micro % 86'400);
    if (twice_remainder > 86'400 || (twice_remainder == 86'400 && decimals % 2 == 1)) {
        ++decimals;
    }
    // For 23:59:59.99, micro is 86,399,990,000. That gives 999,999 with remainder 76,400, and
    // twice the remainder exceeds 86,400. The result rounds to 1,000,000, which becomes 0 on the
    // next day.
    if (decimals == 1'000'000) {
        date += days{1};
        decimals = 0;
    }
    const year_month_day ymd{date};
    // Only this carry can pass year 9999, because parse_iso_time already keeps times within years
    // 1 to 9999.
    if (ymd.year() > std::chrono::year{kLastYear}) {
        throw ConversionError("Cannot write the time '" + std::string(time) + "' in OBS80: the year is beyond 9999.");
    }
    std::string field;
    field.reserve(17);
    obs80::append_zero_padded(field, static_cast<int>(ymd.year()), 4);
    field += ' ';
    obs80::append_zero_padded(field, static_cast<unsigned>(ymd.month()), 2);
    field += ' ';
    obs80::append_zero_padded(field, static_cast<unsigned>(ymd.day()), 2);
    field += '.';
    obs80::append_zero_padded(field, decimals, 6);
    return field;
}

}  // namespace vantiro
