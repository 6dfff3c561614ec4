#pragma once
// The bridge between ADES records (field name -> text) and Observation, shared by the PSV and
// XML readers and writers, and the PSV line splitting shared with the block splitter.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.hpp"

namespace vantiro {

using AdesRecord = std::map<std::string, std::string, std::less<>>;

// The compact PSV writer's 18 columns, in order.
extern const std::vector<std::string_view> PSV_COLUMNS;

Observation _obs_from_ades_dict(const AdesRecord& record);
AdesRecord _ades_dict_from_obs(const Observation& observation);

// Fixed-point with `digits` decimals, trailing zeros and a trailing dot removed; absent -> "".
std::string _num(std::optional<double> value, int digits);

// True when the fields, compared without regard to case, include obsTime and ra or dec (an
// optical table) or delay or doppler (a radar table).
bool _is_psv_column_header(const std::vector<std::string>& fields);
bool is_psv_column_header(const std::vector<std::string_view>& fields);

// Splits one PSV line at '|' with '"' as quote character; each field trimmed.
std::vector<std::string> split_psv_fields(std::string_view line);
// The same into `fields`, whose strings keep their storage from one line to the next.
void split_psv_fields(std::string_view line, std::vector<std::string>& fields);
// What splitting a line learnt beside its fields, from the same pass over its bytes.
struct PsvLineScan {
    bool ascii = true;  // no byte of the line lies above 0x7F
};
// The same as views into `line`, or into `unquoted` for a quoted field (its quotes undone): no
// copy of an unquoted field, and nothing allocated once both vectors have grown to a line's size.
PsvLineScan split_psv_fields(std::string_view line, std::vector<std::string_view>& fields, std::string& unquoted);

// Removes byte-order marks, CR and LF at both ends of a PSV line (blanks stay).
std::string_view strip_psv_line_marks(std::string_view line) noexcept;

}  // namespace vantiro
