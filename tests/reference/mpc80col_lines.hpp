#pragma once
// Building 80-column test lines column by column.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "text/utf8.hpp"

namespace ades::test {

// An 80-column line of blanks with `fields` written in at their first columns (numbered from 1).
inline std::string line80(std::initializer_list<std::pair<int, std::string_view>> fields) {
    std::string line(80, ' ');
    for (const auto& [column, text] : fields) {
        EXPECT_LE(static_cast<std::size_t>(column - 1) + text.size(), 80u) << text;
        line.replace(static_cast<std::size_t>(column - 1), text.size(), text);
    }
    return line;
}

// The ASCII line with `text` written over its characters from `column` on.
inline std::string withColumns(std::string line, int column, std::string_view text) {
    line.replace(static_cast<std::size_t>(column - 1), vantiro::text::length(text), text);
    return line;
}

// Typical lines of every kind, in the layout the decoder expects.
inline const std::string opticalLine =
    line80({{6, "K15T05B"}, {15, "C"}, {16, "2015 10 19.36445 04 16 45.66 -02 06 29.9"}, {66, "18.7 RqEU023"}, {78, "H45"}});
inline const std::string radarFirstLine =
    line80({{1, "00433"}, {15, "R"}, {16, "1975 01 22.187500"}, {34, "15088536000"}, {48, "-      1234567"}, {63, "  4300"},
            {69, "251 JPLRS251"}});
inline const std::string radarSecondLine =
    line80({{1, "00433"}, {15, "r"}, {16, "1975 01 22.187500"}, {33, "C        15000"}, {58, " 2000"}, {69, "251 JPLRS251"}});
inline const std::string satelliteFirstLine =
    line80({{6, "K20N01B"}, {14, "KS"}, {16, "2020 07 04.50000 12 34 56.78 +01 02 03.4          19.5 VL~5XgPC51"}});
inline const std::string satelliteSecondLine =
    line80({{6, "K20N01B"}, {15, "s"}, {16, "2020 07 04.50000"}, {33, "1 + 6328.2817 - 2371.9854 - 1216.2699"},
            {73, "~5XgPC51"}});
inline const std::string roverFirstLine =
    line80({{1, "00433"}, {15, "V"}, {16, "2005 05 06.45678 14 32 09.73 -17 03 42.5          13.1 VL~5Zz7247"}});
inline const std::string roverSecondLine =
    line80({{1, "00433"}, {15, "v"}, {16, "2005 05 06.45678"}, {33, "1 139.6119   +35.7803      70"},
            {72, "L~5Zz7247"}});

}  // namespace ades::test
