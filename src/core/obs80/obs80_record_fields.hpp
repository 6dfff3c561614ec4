#pragma once
// The fields of a decoded 80-column observation (one line or a joined pair), read with the
// reference converter's column rules, so that both engines read every column the same way.

#include <string_view>

#include "model/document.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace vantiro {

// Which of the fields only an archive wants (original precisions, format and frame, withdrawn
// flag) the reader keeps.
enum class Obs80Fields { Submission, Archive };

// Applies the column-code rules to a decoded optical, offset, occultation, satellite or roving
// record (mode from column 15, deprecated, subFrm, prog at program-code stations, ref).
void prepare_obs80_optical_record(ades::LineRecord& record);

// Stores the record's ADES fields in `observation`, whose kind must be set. With
// `compact_read`, the fields the own column reader has already filled are left as read, except
// mode and notes, which the column codes decide.
void store_obs80_record_fields(const ades::LineRecord& record, Observation& observation, Obs80Fields fields,
                               bool compact_read);

}  // namespace vantiro
