/*
 * Decides by column patterns whether a text is a header line, or which kind of 80-column data line
 * it is. matchHeaderLine checks for a three-letter keyword from a fixed list followed by a blank.
 * matchDataLine checks the columns that all data lines share, then chooses the pattern for the
 * rest of the line from the code in column 15. Columns are numbered from 1 through
 * LineColumns::at, and the small predicates here are the character classes that each column may
 * hold.
 */
#include "reference/mpc80col/mpc80col_lineKind.hpp"

#include <array>
#include <cstddef>

#include "text/digits.hpp"

namespace ades {
namespace {

constexpr std::array<std::string_view, 11> headerKeywords{"ACK", "COD", "CON", "OBS", "MEA", "TEL",
                                                          "NET", "BND", "COM", "NUM", "AC2"};

// Character classes of the patterns. `.` matches anything but a line feed.
bool anyCharacter(char32_t c) noexcept { return c != U'\n'; }
bool isAsciiAlnum(char32_t c) noexcept {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}
// A zero character never matches, whatever the set.
bool oneOf(char32_t c, std::u32string_view set) noexcept { return c != 0 && set.find(c) != std::u32string_view::npos; }
// A blank or partly blank numeric field passes, since blanks and points count as decimal
// characters.
bool decimalField(char32_t c) noexcept { return (c >= U'0' && c <= U'9') || c == U' ' || c == U'.'; }
bool signedDecimalField(char32_t c) noexcept { return decimalField(c) || c == U'+' || c == U'-'; }

template <typename Predicate>
bool columnsAre(const LineColumns& columns, std::size_t first, std::size_t last, Predicate predicate) noexcept {
    // The range is inclusive at both ends; for first > last the columns match trivially.
    for (std::size_t column = first; column <= last; ++column) {
        if (!predicate(columns.at(column))) {
            return false;
        }
    }
    return true;
}

bool blankColumns(const LineColumns& columns, std::size_t first, std::size_t last) noexcept {
    return columnsAre(columns, first, last, [](char32_t c) { return c == U' '; });
}

// Columns 1-14 and 16-32, shared by every data line.
bool commonColumnsMatch(const LineColumns& c) noexcept {
    // Columns 16-19 must all be digits, so a line with a blank there fails every data layout.
    return (isAsciiAlnum(c.at(1)) || c.at(1) == U' ' || c.at(1) == U'~') &&
           columnsAre(c, 2, 12, [](char32_t x) { return isAsciiAlnum(x) || x == U' '; }) &&
           oneOf(c.at(13), U" *+") && anyCharacter(c.at(14)) &&
           columnsAre(c, 16, 19, vantiro::text::is_decimal_digit) && oneOf(c.at(20), U" abcde") &&
           columnsAre(c, 21, 32, decimalField);
}

bool opticalMatches(const LineColumns& c) noexcept {
    // Column 45 holds the sign between the two angle fields, which may be blank.
    return columnsAre(c, 33, 44, decimalField) && oneOf(c.at(45), U"-+ ") && columnsAre(c, 46, 56, decimalField) &&
           columnsAre(c, 57, 80, anyCharacter);
}

bool radarFirstMatches(const LineColumns& c) noexcept {
    return columnsAre(c, 33, 47, decimalField) && oneOf(c.at(48), U" +-") && columnsAre(c, 49, 68, decimalField) &&
           columnsAre(c, 69, 80, anyCharacter);
}

bool radarSecondMatches(const LineColumns& c) noexcept {
    // Column 33 must be S or C; the remaining columns up to 68 are numeric.
    return oneOf(c.at(33), U"SC") && columnsAre(c, 34, 68, decimalField) && columnsAre(c, 69, 80, anyCharacter);
}

bool satelliteSecondMatches(const LineColumns& c) noexcept {
    // A sign then ten decimal columns: signedField(35) checks column 35 for the sign and columns
    // 36-45 for the digits.
    const auto signedField = [&c](std::size_t first) {
        return oneOf(c.at(first), U"+-") && columnsAre(c, first + 1, first + 10, decimalField);
    };
    return oneOf(c.at(33), U"12") && anyCharacter(c.at(34)) && signedField(35) && anyCharacter(c.at(46)) &&
           signedField(47) && anyCharacter(c.at(58)) && signedField(59) && blankColumns(c, 70, 72) &&
           columnsAre(c, 73, 80, anyCharacter);
}

// Roving observers report as station 247; the archive also holds their pairs under 270.
bool roverSecondMatches(const LineColumns& c) noexcept {
    // Three signed fields, in columns 35-44, 46-55 and 57-61, each followed by a blank; columns
    // 62-71 blank.
    return c.at(33) == U'1' && c.at(34) == U' ' && columnsAre(c, 35, 44, signedDecimalField) && c.at(45) == U' ' &&
           columnsAre(c, 46, 55, signedDecimalField) && c.at(56) == U' ' && columnsAre(c, 57, 61, signedDecimalField) &&
           blankColumns(c, 62, 71) && columnsAre(c, 72, 77, anyCharacter) &&
           (c.field(78, 80) == "247" || c.field(78, 80) == "270");
}

}  // namespace

std::optional<HeaderLine> matchHeaderLine(std::string_view line) noexcept {
    // At least four bytes with a blank fourth, e.g. "COM text"; bytes are counted here, not
    // columns.
    if (line.size() < 4 || line[3] != ' ') {
        return std::nullopt;
    }
    const std::string_view keyword = line.substr(0, 3);
    bool known = false;
    for (const std::string_view candidate : headerKeywords) {
        known = known || candidate == keyword;
    }
    if (!known) {
        return std::nullopt;
    }
    // "(.*)$": the value stops at a line feed, which may only be the last character.
    std::string_view value = line.substr(4);
    // A value that contains a line feed anywhere but at its end is rejected.
    const std::size_t lineFeed = value.find('\n');
    if (lineFeed != std::string_view::npos) {
        if (lineFeed + 1 != value.size()) {
            return std::nullopt;
        }
        value = value.substr(0, lineFeed);
    }
    return HeaderLine{keyword, value};
}

std::optional<LineKind> matchDataLine(const LineColumns& columns) noexcept {
    // Only a line of exactly 80 columns can be a data line.
    if (columns.size() != 80 || !commonColumnsMatch(columns)) {
        return std::nullopt;
    }
    const char32_t code = columns.at(15);
    // The offset, occultation, satellite and rover first lines (E, O, S, V) share the optical
    // layout.
    if (oneOf(code, U"A PeCBTMcEOHNnSVXx")) {
        return opticalMatches(columns) ? std::optional(LineKind::Optical) : std::nullopt;
    }
    switch (code) {
        case U'R':
            return radarFirstMatches(columns) ? std::optional(LineKind::RadarFirst) : std::nullopt;
        case U'r':
            return radarSecondMatches(columns) ? std::optional(LineKind::RadarSecond) : std::nullopt;
        case U's':
            return satelliteSecondMatches(columns) ? std::optional(LineKind::SatelliteSecond) : std::nullopt;
        case U'v':
            return roverSecondMatches(columns) ? std::optional(LineKind::RoverSecond) : std::nullopt;
        // Any other code in column 15 matches no layout.
        default:
            return std::nullopt;
    }
}

}  // namespace ades
