#pragma once
// An 80-column file that holds several header groups (one COD line and its TEL, NET, ... per
// observatory) gives one header: a later COD, TEL, ACK, NET or AC2 line replaces the earlier one,
// whose value the output then lacks. This says so, line by line; and it counts the BND and NUM
// lines, which no output holds, one entry per keyword.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

class Obs80HeaderGroups {
public:
    // After the header line `line` (input line `line_number`) was applied to `header`: reports on
    // `report` a value of the header it replaced, or the line itself when no output holds it.
    void after_header_line(const Header& header, std::size_t line_number, std::string_view line,
                           SkippedLines& report);

private:
    // Counts a BND or NUM line on its keyword's entry; false for any other line.
    bool note_unheld(std::size_t line_number, std::string_view line, SkippedLines& report);

    std::array<std::string, 5> values_;  // COD, TEL, ACK, NET, AC2 as last seen
    std::array<std::size_t, 2> unheld_entries_{static_cast<std::size_t>(-1), static_cast<std::size_t>(-1)};
};

}  // namespace vantiro
