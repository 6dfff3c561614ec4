#pragma once
// Reading and printing the decoder's line records.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "reference/sexVals/sexVals.hpp"

namespace ades {

// The text of a record field, or nothing when the record has no such text field.
std::optional<std::string_view> textField(const LineRecord& record, std::string_view name);

// A field's value as text: the text itself, or a number in its shortest form ("10", "0.001").
std::string recordValueText(const RecordValue& value);

// The record's fields in order of name.
std::vector<const LineRecord::value_type*> fieldsByName(const LineRecord& record);

// The record on one line, fields in order of name: {'code': 'C', 'precRA': 0.01, ...}.
std::string recordText(const LineRecord& record);

// Writes title + " :", then "   name value" for every field in order of name.
void prettyPrintDict(std::string_view title, const LineRecord& d, std::ostream& out);

}  // namespace ades
