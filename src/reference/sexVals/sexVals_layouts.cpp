// The sexagesimal layouts, the layout counters and the module's failure messages.
//
// The five layouts, tried in this order, each matched against the whole text, \s and \d in
// their Unicode meaning:
//   ^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2}\.(\d*))\s*$   normal
//   ^\s*(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s*$          integer seconds
//   ^\s*(\d{1,2})\s+(\d{1,2}\.\d{2})\s*$              minutes with hundredths
//   ^\s*(\d{1,2})\s+(\d{1,2}\.\d)\s*$                 minutes with tenths
//   ^\s*(\d{1,2})\s+(\d{1,2})\s*$                     integer minutes
// A text's fields are runs of digits between white space, so at most one layout fits it; the
// matcher reads the fields once and then decides.

#include <charconv>
#include <cmath>
#include <optional>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil_scan.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/digits.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace detail {

double negativePowerOfTen(int k) {
    static constexpr double exact[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                       1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (k >= 0 && k < static_cast<int>(std::size(exact))) {
        return exact[k];
    }
    return std::pow(10.0, -k);
}

double decimalTextValue(std::string_view text) {
    std::string ascii;
    if (!vantiro::text::is_ascii(text)) {
        ascii.reserve(text.size());
        for (std::size_t offset = 0; offset < text.size();) {
            const char32_t c = vantiro::text::next_code_point(text, offset);
            const int digit = vantiro::text::decimal_digit_value(c);
            ascii += digit >= 0 ? static_cast<char>('0' + digit) : static_cast<char>(c);
        }
        text = ascii;
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

double requireNumber(std::string_view text) {
    const std::optional<double> value = vantiro::text::parse_double(text);
    if (!value) {
        throw AdesError("could not convert string to float: '" + std::string(text) + "'");
    }
    return *value;
}

std::string twoDigitFixed(double value, int decimals) {
    std::string text = vantiro::text::format_fixed(value + 100, decimals);
    text.erase(0, 1);
    return text;
}

std::string precisionText(double value) {
    char buffer[32];
    const double magnitude = std::fabs(value);
    const auto format = magnitude != 0 && magnitude < 1e-4 ? std::chars_format::scientific : std::chars_format::fixed;
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format);
    return std::string(buffer, result.ptr);
}

}  // namespace detail

namespace {

using scan::CodePointCursor;

void skipSpace(CodePointCursor& cursor) noexcept {
    while (vantiro::text::is_space(cursor.peek())) {
        cursor.next();
    }
}

bool skipRequiredSpace(CodePointCursor& cursor) noexcept {
    if (!vantiro::text::is_space(cursor.peek())) {
        return false;
    }
    skipSpace(cursor);
    return true;
}

// A field of one or two digits, optionally followed by a point and more digits.
struct Field {
    std::string_view text;  // the digits, point and decimals
    int digits = 0;         // before the point
    int integer = 0;        // their value
    int decimals = -1;      // after the point; -1 without a point
};

std::optional<Field> readField(CodePointCursor& cursor) {
    const std::size_t start = cursor.offset();
    Field field;
    const scan::DigitRun integerPart = scan::digitRun(cursor);
    field.digits = integerPart.length;
    field.integer = static_cast<int>(integerPart.value);
    if (field.digits < 1 || field.digits > 2) {
        return std::nullopt;
    }
    if (cursor.skip(U'.')) {
        field.decimals = scan::digitRun(cursor).length;
    }
    field.text = cursor.consumed().substr(start);
    return field;
}

int integerValue(const Field& field) {
    return field.integer;
}

std::optional<SexagesimalValue> matchLayout(std::string_view text, SexagesimalCounts& counts) {
    CodePointCursor cursor(text);
    skipSpace(cursor);
    const std::optional<Field> first = readField(cursor);
    if (!first || first->decimals >= 0 || !skipRequiredSpace(cursor)) {
        return std::nullopt;
    }
    const std::optional<Field> minutes = readField(cursor);
    if (!minutes) {
        return std::nullopt;
    }
    const bool separated = skipRequiredSpace(cursor);
    if (separated && minutes->decimals < 0 && !cursor.at_end()) {
        const std::optional<Field> seconds = readField(cursor);
        skipSpace(cursor);
        if (!seconds || !cursor.at_end()) {
            return std::nullopt;
        }
        SexagesimalValue value{integerValue(*first), static_cast<double>(integerValue(*minutes)), 0, 1};
        if (seconds->decimals < 0) {
            value.seconds = integerValue(*seconds);
            ++counts.countIntegerSeconds;
        } else {
            value.seconds = detail::decimalTextValue(seconds->text);
            value.prec = seconds->decimals == 0 ? 1 : detail::negativePowerOfTen(seconds->decimals);
            ++counts.countNormal;
        }
        return value;
    }
    if (!cursor.at_end()) {
        return std::nullopt;
    }
    SexagesimalValue value{integerValue(*first), 0, 0, 0};
    switch (minutes->decimals) {
    case -1:
        value.minutes = integerValue(*minutes);
        value.prec = 60;
        ++counts.countIntegerMinutes;
        return value;
    case 1:
        value.minutes = detail::decimalTextValue(minutes->text);
        value.prec = 6;
        ++counts.countMinutesTenths;
        return value;
    case 2:
        value.minutes = detail::decimalTextValue(minutes->text);
        value.prec = 0.6;
        ++counts.countMinutesHundredths;
        return value;
    default:
        return std::nullopt;
    }
}

}  // namespace

SexagesimalValue checkSexagesimal(std::string_view text, SexagesimalCounts& counts) {
    if (const std::optional<SexagesimalValue> value = matchLayout(text, counts)) {
        return *value;
    }
    errorSexVal("sexagesimal date must be \"HH MM SS.ss\" not ", text);
}

void printCounts(const SexagesimalCounts& counts, std::ostream& stream) {
    stream << "Normal: " << counts.countNormal << '\n'
           << "Integer Seconds: " << counts.countIntegerSeconds << '\n'
           << "Minutes Hundredths: " << counts.countMinutesHundredths << '\n'
           << "Minutes Tenths: " << counts.countMinutesTenths << '\n'
           << "Integer Minutes: " << counts.countIntegerMinutes << '\n'
           << "date 1: " << counts.countDate1 << '\n'
           << "date 10: " << counts.countDate10 << '\n'
           << "date 100: " << counts.countDate100 << '\n'
           << "date 1000: " << counts.countDate1000 << '\n'
           << "date 10000: " << counts.countDate10000 << '\n'
           << "date 100000: " << counts.countDate100000 << '\n'
           << "date 1000000: " << counts.countDate1000000 << '\n'
           << "date big: " << counts.countDateBig << '\n'
           << "date small: " << counts.countDateSmall << '\n';
}

void errorSexVal(std::string_view msg, std::string_view line) {
    throw AdesError("Invalid Sexagesimal string (" + std::string(msg) + ") in string \n" + std::string(line));
}

std::optional<std::string> columnValueProblem(std::string_view s, int c1, int c2,
                                              std::optional<std::span<const std::string_view>> allowed) {
    const std::string columns =
        c1 == c2 ? "column " + std::to_string(c1) : "columns " + std::to_string(c1) + "-" + std::to_string(c2);
    if (allowed) {
        for (const std::string_view entry : *allowed) {
            if (entry == s) {
                return std::nullopt;
            }
        }
        std::string printed = "(";
        for (std::size_t i = 0; i < allowed->size(); ++i) {
            printed += (i > 0 ? ", '" : "'") + std::string((*allowed)[i]) + "'";
        }
        printed += ")";
        return columns + " must be \"" + printed + "\" not \"" + std::string(s) + "\"";
    }
    CodePointCursor cursor(s);
    bool blank = !s.empty();
    while (blank && !cursor.at_end()) {
        blank = vantiro::text::is_space(cursor.next());
    }
    if (!blank) {
        return columns + " must be blank not \"" + std::string(s) + "\"";
    }
    return std::nullopt;
}

void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed) {
    if (const std::optional<std::string> problem = columnValueProblem(s, c1, c2, allowed)) {
        errorSexVal(*problem, line);
    }
}

std::string twoDigit(double t) {
    return detail::twoDigitFixed(t, 0);
}

}  // namespace ades
