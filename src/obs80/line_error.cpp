/*
 * Builds the messages for lines that cannot be decoded. fail_line and fail_sexagesimal wrap a
 * reason and the offending text into a fixed message and throw. column_value_problem checks one
 * field against a list of allowed values or against blankness. It returns the message instead of
 * throwing, so the caller decides what to do with it.
 */
#include "obs80/line_error.hpp"

#include "text/code_point_cursor.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {

void fail_line(std::string_view reason, std::string_view line) {
    throw LineError("Invalid MPC80COL line (" + std::string(reason) + ") in line \n" + std::string(line));
}

void fail_sexagesimal(std::string_view reason, std::string_view text) {
    throw LineError("Invalid Sexagesimal string (" + std::string(reason) + ") in string \n" + std::string(text));
}

std::optional<std::string> column_value_problem(std::string_view s, int c1, int c2,
                                                std::optional<std::span<const std::string_view>> allowed) {
    // c1 = c2 = 5 gives "column 5", and 5 and 7 give "columns 5-7".
    const std::string columns =
        c1 == c2 ? "column " + std::to_string(c1) : "columns " + std::to_string(c1) + "-" + std::to_string(c2);
    if (allowed) {
        for (const std::string_view entry : *allowed) {
            if (entry == s) {
                return std::nullopt;
            }
        }
        // With allowed {"A", "B"} and s = "x" the result reads: columns 5-7 must be "('A', 'B')"
        // not "x".
        std::string printed = "(";
        for (std::size_t i = 0; i < allowed->size(); ++i) {
            printed += (i > 0 ? ", '" : "'") + std::string((*allowed)[i]) + "'";
        }
        printed += ")";
        return columns + " must be \"" + printed + "\" not \"" + std::string(s) + "\"";
    }
    text::CodePointCursor cursor(s);
    // An empty text starts as not blank, so it fails. The loop stops at the first code point that
    // is not white space.
    bool blank = !s.empty();
    while (blank && !cursor.at_end()) {
        blank = text::is_space(cursor.next());
    }
    if (!blank) {
        return columns + " must be blank not \"" + std::string(s) + "\"";
    }
    return std::nullopt;
}

}  // namespace vantiro::obs80
