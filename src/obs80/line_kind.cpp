/*
 * Classifies a line by testing each column with a character-class predicate, the column-by-column
 * equivalent of the regular expressions. match_header_line works on raw bytes. match_data_line
 * needs an 80-character LineColumns: it checks the columns common to all data lines, then picks a
 * kind-specific matcher from the code in column 15. The matchers only accept or reject, and the
 * decoder reads the fields afterwards.
 */
#include "obs80/line_kind.hpp"

#include <array>
#include <cstddef>

#include "text/digits.hpp"

namespace vantiro::obs80 {
namespace {

// These are the same eleven keywords as the alternatives of headerRegex.
constexpr std::array<std::string_view, 11> header_keywords{"ACK", "COD", "CON", "OBS", "MEA", "TEL",
                                                          "NET", "BND", "COM", "NUM", "AC2"};

// Character classes of the patterns. `.` matches anything but a line feed.
bool any_character(char32_t c) noexcept { return c != U'\n'; }
// Only ASCII letters and digits pass. at() can return other code points for a non-ASCII line, and
// those fail here.
bool is_ascii_alnum(char32_t c) noexcept {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}
// U+0000, which at() returns past the end of the line, is never a member of the set.
bool one_of(char32_t c, std::u32string_view set) noexcept { return c != 0 && set.find(c) != std::u32string_view::npos; }
// This is the class [0-9 .] of the patterns.
bool decimal_field(char32_t c) noexcept { return (c >= U'0' && c <= U'9') || c == U' ' || c == U'.'; }
// This is the class [-+0-9 .] used by the roving observer's fields.
bool signed_decimal_field(char32_t c) noexcept { return decimal_field(c) || c == U'+' || c == U'-'; }

template <typename Predicate>
bool columns_are(const LineColumns& columns, std::size_t first, std::size_t last, Predicate predicate) noexcept {
    // The range is 1-based and includes both ends.
    for (std::size_t column = first; column <= last; ++column) {
        if (!predicate(columns.at(column))) {
            return false;
        }
    }
    return true;
}

bool blank_columns(const LineColumns& columns, std::size_t first, std::size_t last) noexcept {
    return columns_are(columns, first, last, [](char32_t c) { return c == U' '; });
}

// Columns 1-14 and 16-32, shared by every data line.
bool common_columns_match(const LineColumns& c) noexcept {
    // Column 1 may also hold '~'. Column 14 may hold anything but a line feed. The caller tests
    // column 15. Columns 16-19 use text::is_decimal_digit, the \d of the patterns, and column 20
    // is the blank or a-e separator.
    return (is_ascii_alnum(c.at(1)) || c.at(1) == U' ' || c.at(1) == U'~') &&
           columns_are(c, 2, 12, [](char32_t x) { return is_ascii_alnum(x) || x == U' '; }) &&
           one_of(c.at(13), U" *+") && any_character(c.at(14)) &&
           columns_are(c, 16, 19, text::is_decimal_digit) && one_of(c.at(20), U" abcde") &&
           columns_are(c, 21, 32, decimal_field);
}

bool optical_matches(const LineColumns& c) noexcept {
    // Column 45 is the declination's sign. Columns 57-80 are only required not to be line feeds.
    return columns_are(c, 33, 44, decimal_field) && one_of(c.at(45), U"-+ ") && columns_are(c, 46, 56, decimal_field) &&
           columns_are(c, 57, 80, any_character);
}

bool radar_first_matches(const LineColumns& c) noexcept {
    // Column 48 is the sign of the Doppler shift, and columns 49-68 are decimal.
    return columns_are(c, 33, 47, decimal_field) && one_of(c.at(48), U" +-") && columns_are(c, 49, 68, decimal_field) &&
           columns_are(c, 69, 80, any_character);
}

bool radar_second_matches(const LineColumns& c) noexcept {
    // Column 33 must be 'S' or 'C', and the rest up to column 68 is decimal.
    return one_of(c.at(33), U"SC") && columns_are(c, 34, 68, decimal_field) && columns_are(c, 69, 80, any_character);
}

bool satellite_second_matches(const LineColumns& c) noexcept {
    // A sign followed by ten decimal columns, so 35-45, 47-57 and 59-69.
    const auto signed_field = [&c](std::size_t first) {
        return one_of(c.at(first), U"+-") && columns_are(c, first + 1, first + 10, decimal_field);
    };
    // Columns 34, 46 and 58 are separators that may hold any character. Columns 70-72 must be
    // blank, as " {2}( .{5})" requires.
    return one_of(c.at(33), U"12") && any_character(c.at(34)) && signed_field(35) && any_character(c.at(46)) &&
           signed_field(47) && any_character(c.at(58)) && signed_field(59) && blank_columns(c, 70, 72) &&
           columns_are(c, 73, 80, any_character);
}

// Roving observers report as station 247; the archive also holds their pairs under 270.
bool rover_second_matches(const LineColumns& c) noexcept {
    // The fixed '1' and blanks sit at 33-34, 45 and 56. Columns 62-71 are blank, and the station
    // in 78-80 must be 247 or 270.
    return c.at(33) == U'1' && c.at(34) == U' ' && columns_are(c, 35, 44, signed_decimal_field) && c.at(45) == U' ' &&
           columns_are(c, 46, 55, signed_decimal_field) && c.at(56) == U' ' && columns_are(c, 57, 61, signed_decimal_field) &&
           blank_columns(c, 62, 71) && columns_are(c, 72, 77, any_character) &&
           (c.field(78, 80) == "247" || c.field(78, 80) == "270");
}

}  // namespace

std::optional<HeaderLine> match_header_line(std::string_view line) noexcept {
    // A three-letter keyword and its blank need at least 4 bytes. Bytes are enough here because
    // every keyword is ASCII.
    if (line.size() < 4 || line[3] != ' ') {
        return std::nullopt;
    }
    const std::string_view keyword = line.substr(0, 3);
    bool known = false;
    for (const std::string_view candidate : header_keywords) {
        // There is no early exit. Once a keyword matches, known stays true.
        known = known || candidate == keyword;
    }
    if (!known) {
        return std::nullopt;
    }
    // "(.*)$": the value stops at a line feed, which may only be the last character.
    std::string_view value = line.substr(4);
    const std::size_t line_feed = value.find('\n');
    if (line_feed != std::string_view::npos) {
        if (line_feed + 1 != value.size()) {
            return std::nullopt;
        }
        value = value.substr(0, line_feed);
    }
    // Both views point into line.
    return HeaderLine{keyword, value};
}

std::optional<LineKind> match_data_line(const LineColumns& columns) noexcept {
    // The size is checked again here because the function is public, and a shorter line would read
    // U+0000 past its end.
    if (columns.size() != 80 || !common_columns_match(columns)) {
        return std::nullopt;
    }
    const char32_t code = columns.at(15);
    // This set is the code class of normalLineRegex, including the blank. Every other code has
    // exactly one kind of its own below.
    if (one_of(code, U"A PeCBTMcEOHNnSVXx")) {
        return optical_matches(columns) ? std::optional(LineKind::Optical) : std::nullopt;
    }
    switch (code) {
        case U'R':
            return radar_first_matches(columns) ? std::optional(LineKind::RadarFirst) : std::nullopt;
        case U'r':
            return radar_second_matches(columns) ? std::optional(LineKind::RadarSecond) : std::nullopt;
        case U's':
            return satellite_second_matches(columns) ? std::optional(LineKind::SatelliteSecond) : std::nullopt;
        case U'v':
            return rover_second_matches(columns) ? std::optional(LineKind::RoverSecond) : std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace vantiro::obs80
