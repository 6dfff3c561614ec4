#pragma once
// The line layouts of the 80-column format as regular expressions (Perl syntax, \d in its
// Unicode meaning). The decoder matches them by hand, column by column; the tests hold the
// hand-written matcher against these texts. A data line's pattern is the common pieces, the
// observation code of column 15 and the fields of its kind.

#include <string_view>

namespace vantiro::obs80::line_patterns {

// Matched from column 1: a keyword, one blank and the value.
inline constexpr std::string_view headerRegex = "(ACK|COD|CON|OBS|MEA|TEL|NET|BND|COM|NUM|AC2) (.*)$";

// Columns 1-14: packed identifier, discovery flag, note.
inline constexpr std::string_view commonRegexHelp1 = "([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)";
// Columns 16-32: year, separator, month, day and fraction.
inline constexpr std::string_view commonRegexHelp2 = R"((\d{4})([ a-e])([0-9 .]{12}))";

inline constexpr std::string_view normalLineRegex =
    R"(^([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)([A PeCBTMcEOHNnSVXx])(\d{4})([ a-e])([0-9 .]{12}))"
    R"(([0-9 .]{12})([-+ ][0-9 .]{11})(.{9})(.{5})(.{1})(.{6})(.{3})$)";

inline constexpr std::string_view radarFirstLineRegex =
    R"(^([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)(R)(\d{4})([ a-e])([0-9 .]{12}))"
    R"(([0-9 .]{15})([ +-][0-9 .]{14})([0-9 .]{6})(.{3})(.{6})(.{3})$)";

inline constexpr std::string_view radarSecondLineRegex =
    R"(^([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)(r)(\d{4})([ a-e])([0-9 .]{12}))"
    R"(([SC])([0-9 .]{14})([0-9 .]{15})([0-9 .]{6})(.{3})(.{6})(.{3})$)";

inline constexpr std::string_view satelliteSecondLineRegex =
    R"(^([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)(s)(\d{4})([ a-e])([0-9 .]{12}))"
    R"(([12]).([+-][0-9 .]{10}).([+-][0-9 .]{10}).([+-][0-9 .]{10}) {2}( .{5})(.{3}).*$)";

inline constexpr std::string_view roverSecondLineRegex =
    R"(^([ A-Za-z0-9~][A-Za-z0-9 ]{11})([ *+])(.)(v)(\d{4})([ a-e])([0-9 .]{12}))"
    R"(1 ([-+0-9 .]{10}) ([-+0-9 .]{10}) ([-+0-9 .]{5}) {10}(.{6})(247|270).*$)";

}  // namespace vantiro::obs80::line_patterns
