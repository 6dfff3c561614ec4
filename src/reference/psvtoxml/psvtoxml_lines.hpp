#pragma once
// Classifying the lines of an ADES PSV file: "#" and "!" lines of the observation context,
// keyword lines that name the columns, and data lines.

#include <optional>
#include <string_view>
#include <vector>

#include "reference/adesutility/adesutility_tables.hpp"

namespace ades {

enum class LineClass { TOP_HEADER_LINE, SECOND_HEADER_LINE, KEYWORD_RECORD_LINE, DATA_RECORD_LINE };

// "TopHeaderLine", "SecondHeaderLine", "KeywordRecordLine" or "DataRecordLine".
std::string_view lineClassName(LineClass lineClass) noexcept;

using PsvFields = std::vector<std::string_view>;

struct ParsedPSVLine {
    LineClass lineClass = LineClass::DATA_RECORD_LINE;
    // "#" and "!" lines: the name and, when the line has one, the value. Keyword lines: the
    // column names followed by the element type they match. Data lines: the trimmed values.
    // The fields refer to the line and, for the element type, to the master tables.
    PsvFields fields;
};

// Classifies `line` into `parsed`, reusing its storage; false for a blank line. Throws
// AdesError "No matching header type" for a keyword line whose names fit no element type.
bool parsePSVLine(std::string_view line, const AdesTables& tables, ParsedPSVLine& parsed);

// The same, with a fresh result; nothing for a blank line.
std::optional<ParsedPSVLine> parsePSVLine(std::string_view line, const AdesTables& tables);
// The same with the process-wide master tables.
std::optional<ParsedPSVLine> parsePSVLine(std::string_view line);

// The element type among the children of `ades` (the last one in schema order) that may hold
// every name of `names` and whose required children are all among them. When none may hold them
// all, and no name is empty, the type whose required children are all among the names and that
// holds the most of them (the last one in schema order among equals): today's producers write
// columns the master table lacks (a `fltr` beside `band`), whose values the data elements then
// leave out. Throws AdesError "No matching header type" when there is no such type either.
std::string_view matchHeaderType(const PsvFields& names, const AdesTables& tables);

}  // namespace ades
