#pragma once
// An 80-column file that holds several header groups (one COD line and its TEL, NET, ... per
// observatory) gives one header: a later COD, TEL, ACK, NET or AC2 line replaces the earlier one,
// whose value the output then lacks. This says so, line by line.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

class Obs80HeaderGroups {
public:
    // After the header line `line` (input line `line_number`) was applied to `header`: reports on
    // `report` a value of the header it replaced.
    void after_header_line(const Header& header, std::size_t line_number, std::string_view line,
                           SkippedLines& report);

private:
    std::array<std::string, 5> values_;  // COD, TEL, ACK, NET, AC2 as last seen
};

}  // namespace vantiro
