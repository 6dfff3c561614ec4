// The sexagesimal layouts, each matched against the whole text, \s and \d in their Unicode
// meaning:
//   ^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2}\.(\d*))\s*$   normal
//   ^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s*$          integer seconds
//   ^\s*(\d{1,2})\s+(\d{1,2}\.\d{2})\s*$              minutes with hundredths
//   ^\s*(\d{1,2})\s+(\d{1,2}\.\d)\s*$                 minutes with tenths
//   ^\s*(\d{1,2})\s+(\d{1,2})\s*$                     integer minutes
// A text's fields are runs of digits between white space, so at most one layout fits it; the
// matcher reads the fields once and then decides.
//
// The date layout, matched against the whole text, \d in its Unicode meaning:
//   ^(?P<year>(?P<century>16|17|18|19|[2-9]\d)\d\d) (?P<month>0[1-9]|10|11|12)
//    (?P<days>(?P<day>0[1-9]|[12]\d|30|31)\.(?P<fractional_day>\d+)) *$
// (one blank between the parts).

#include "obs80/sexagesimal.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "obs80/scan.hpp"
#include "text/digits.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

using scan::CodePointCursor;

void skip_space(CodePointCursor& cursor) noexcept {
    while (text::is_space(cursor.peek())) {
        cursor.next();
    }
}

bool skip_required_space(CodePointCursor& cursor) noexcept {
    if (!text::is_space(cursor.peek())) {
        return false;
    }
    skip_space(cursor);
    return true;
}

// A field of one or two digits, optionally followed by a point and more digits.
struct Field {
    std::string_view text;  // the digits, point and decimals
    int digits = 0;         // before the point
    int integer = 0;        // their value
    int decimals = -1;      // after the point; -1 without a point
};

std::optional<Field> read_field(CodePointCursor& cursor) {
    const std::size_t start = cursor.offset();
    Field field;
    const scan::DigitRun integer_part = scan::digit_run(cursor);
    field.digits = integer_part.length;
    field.integer = static_cast<int>(integer_part.value);
    if (field.digits < 1 || field.digits > 2) {
        return std::nullopt;
    }
    if (cursor.skip(U'.')) {
        field.decimals = scan::digit_run(cursor).length;
    }
    field.text = cursor.consumed().substr(start);
    return field;
}

int digit_value(char32_t c) { return text::decimal_digit_value(c); }

}  // namespace

std::optional<SexagesimalValue> read_sexagesimal(std::string_view text) {
    CodePointCursor cursor(text);
    skip_space(cursor);
    const std::optional<Field> first = read_field(cursor);
    if (!first || first->decimals >= 0 || !skip_required_space(cursor)) {
        return std::nullopt;
    }
    const std::optional<Field> minutes = read_field(cursor);
    if (!minutes) {
        return std::nullopt;
    }
    const bool separated = skip_required_space(cursor);
    if (separated && minutes->decimals < 0 && !cursor.at_end()) {
        const std::optional<Field> seconds = read_field(cursor);
        skip_space(cursor);
        if (!seconds || !cursor.at_end()) {
            return std::nullopt;
        }
        SexagesimalValue value{first->integer, static_cast<double>(minutes->integer), 0, 1,
                               SexagesimalLayout::IntegerSeconds};
        if (seconds->decimals < 0) {
            value.seconds = seconds->integer;
        } else {
            value.seconds = decimal_text_value(seconds->text);
            value.prec = seconds->decimals == 0 ? 1 : negative_power_of_ten(seconds->decimals);
            value.layout = SexagesimalLayout::Normal;
        }
        return value;
    }
    if (!cursor.at_end()) {
        return std::nullopt;
    }
    SexagesimalValue value{first->integer, 0, 0, 0, SexagesimalLayout::IntegerMinutes};
    switch (minutes->decimals) {
    case -1:
        value.minutes = minutes->integer;
        value.prec = 60;
        return value;
    case 1:
        value.minutes = decimal_text_value(minutes->text);
        value.prec = 6;
        value.layout = SexagesimalLayout::MinutesTenths;
        return value;
    case 2:
        value.minutes = decimal_text_value(minutes->text);
        value.prec = 0.6;
        value.layout = SexagesimalLayout::MinutesHundredths;
        return value;
    default:
        return std::nullopt;
    }
}

std::optional<SexagesimalDate> read_sexagesimal_date(std::string_view text) {
    CodePointCursor cursor(text);
    SexagesimalDate date;
    // Year: 16xx to 19xx, or a first digit 2-9 (ASCII) and any digit.
    const char32_t c1 = cursor.next();
    const char32_t c2 = cursor.next();
    const bool century_ok =
        (c1 == U'1' && c2 >= U'6' && c2 <= U'9') || (c1 >= U'2' && c1 <= U'9' && digit_value(c2) >= 0);
    const std::int64_t year_in_century = century_ok ? scan::digits(cursor, 2) : -1;
    if (year_in_century < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    date.year = static_cast<int>((c1 - U'0') * 1000 + digit_value(c2) * 100 + year_in_century);
    // Month: 01-09, 10, 11, 12 (ASCII).
    const char32_t m1 = cursor.next();
    const char32_t m2 = cursor.next();
    const bool month_ok = (m1 == U'0' && m2 >= U'1' && m2 <= U'9') || (m1 == U'1' && m2 >= U'0' && m2 <= U'2');
    if (!month_ok || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    date.month = static_cast<unsigned>((m1 - U'0') * 10 + (m2 - U'0'));
    // Day: 01-09, 1x, 2x (any digit), 30, 31.
    const char32_t d1 = cursor.next();
    const char32_t d2 = cursor.next();
    const bool day_ok = (d1 == U'0' && d2 >= U'1' && d2 <= U'9') ||
                        ((d1 == U'1' || d1 == U'2') && digit_value(d2) >= 0) || (d1 == U'3' && (d2 == U'0' || d2 == U'1'));
    if (!day_ok || !cursor.skip(U'.')) {
        return std::nullopt;
    }
    date.day = static_cast<unsigned>((d1 - U'0') * 10 + digit_value(d2));
    const std::size_t fraction_start = cursor.offset();
    if (scan::digit_run(cursor).length == 0) {
        return std::nullopt;
    }
    date.fraction_digits = text.substr(fraction_start, cursor.offset() - fraction_start);
    if (!scan::only_blanks_left(cursor)) {
        return std::nullopt;
    }
    return date;
}

double negative_power_of_ten(int k) {
    static constexpr double exact[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                       1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (k >= 0 && k < static_cast<int>(std::size(exact))) {
        return exact[k];
    }
    return std::pow(10.0, -k);
}

double decimal_text_value(std::string_view text) {
    std::string ascii;
    if (!text::is_ascii(text)) {
        ascii.reserve(text.size());
        for (std::size_t offset = 0; offset < text.size();) {
            const char32_t c = text::next_code_point(text, offset);
            const int digit = text::decimal_digit_value(c);
            ascii += digit >= 0 ? static_cast<char>('0' + digit) : static_cast<char>(c);
        }
        text = ascii;
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

}  // namespace vantiro::obs80
