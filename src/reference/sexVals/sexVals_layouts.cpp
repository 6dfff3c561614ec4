// The layout counters and the module's failure messages; the layouts themselves are read by
// obs80/sexagesimal.

#include <charconv>
#include <cmath>
#include <optional>

#include "obs80/line_error.hpp"
#include "obs80/print_sexagesimal.hpp"
#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/code_point_cursor.hpp"
#include "text/digits.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace detail {

// Parses the whole text as a double, and an empty result from parse_double becomes an AdesError
// that quotes the text.
double requireNumber(std::string_view text) {
    const std::optional<double> value = vantiro::text::parse_double(text);
    if (!value) {
        throw AdesError("could not convert string to float: '" + std::string(text) + "'");
    }
    return *value;
}

// Adding 100 gives three digits before the point for a value from 0 to below 100, so removing the
// first character leaves two, e.g. 7.5 with one decimal gives "107.5", then "07.5".
std::string twoDigitFixed(double value, int decimals) {
    std::string text = vantiro::text::format_fixed(value + 100, decimals);
    text.erase(0, 1);
    return text;
}

}  // namespace detail

// Raises the counter of the layout the reader found, one counter for each listed layout.
void SexagesimalTally::angle(vantiro::obs80::SexagesimalLayout layout) {
    using vantiro::obs80::SexagesimalLayout;
    switch (layout) {
    case SexagesimalLayout::Normal:
        ++counts_.countNormal;
        return;
    case SexagesimalLayout::IntegerSeconds:
        ++counts_.countIntegerSeconds;
        return;
    case SexagesimalLayout::MinutesHundredths:
        ++counts_.countMinutesHundredths;
        return;
    case SexagesimalLayout::MinutesTenths:
        ++counts_.countMinutesTenths;
        return;
    case SexagesimalLayout::IntegerMinutes:
        ++counts_.countIntegerMinutes;
        return;
    }
}

// Reads text as a sexagesimal value and counts its layout only on success; text the reader rejects
// goes to errorSexVal, which always throws, so the function never runs past its end.
SexagesimalValue checkSexagesimal(std::string_view text, SexagesimalCounts& counts) {
    if (const std::optional<SexagesimalValue> value = vantiro::obs80::read_sexagesimal(text)) {
        SexagesimalTally(counts).angle(value->layout);
        return *value;
    }
    errorSexVal("sexagesimal date must be \"HH MM SS.ss\" not ", text);
}

// Writes each counter as "label: count" on its own line: angle layouts first, then dates by
// precision, then the dates out of range.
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

// Always throws AdesError, naming the problem in parentheses and then the offending text on the
// next line.
void errorSexVal(std::string_view msg, std::string_view line) {
    throw AdesError("Invalid Sexagesimal string (" + std::string(msg) + ") in string \n" + std::string(line));
}

// Passes straight to the 80-column layer; an empty result means the columns c1 to c2 hold an
// acceptable value.
std::optional<std::string> columnValueProblem(std::string_view s, int c1, int c2,
                                              std::optional<std::span<const std::string_view>> allowed) {
    return vantiro::obs80::column_value_problem(s, c1, c2, allowed);
}

// Throws through errorSexVal, naming the whole line, when the column check reports a problem, and
// otherwise does nothing.
void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed) {
    if (const std::optional<std::string> problem = columnValueProblem(s, c1, c2, allowed)) {
        errorSexVal(*problem, line);
    }
}

// Whole-number text with two digits, e.g. 7 gives "07".
std::string twoDigit(double t) {
    return detail::twoDigitFixed(t, 0);
}

}  // namespace ades
