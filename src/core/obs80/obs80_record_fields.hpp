#pragma once
// The ADES fields of a decoded 80-column observation (one line or a pair), stored in the
// observation from the 80-column layer's typed values, so that both engines read every column
// the same way.

#include <array>

#include "model/document.hpp"
#include "obs80/line_decoder.hpp"
#include "obs80/optical_codes.hpp"

namespace vantiro {

// Which of the fields only an archive wants (original precisions, format and frame, withdrawn
// flag) the reader keeps.
enum class Obs80Fields { Submission, Archive };

// Stores decoded values in an observation whose kind is set: each value trimmed, an empty one
// left out (an empty note clears the note), and only the fields the observation's kind holds
// in the form `fields` asks for. With `by_columns`, the fields the own column reader has
// filled are left as read, except mode and notes, which the column codes decide.
class Obs80FieldStore {
public:
    Obs80FieldStore(Observation& observation, Obs80Fields fields, bool by_columns)
        : observation_(observation), wanted_(wanted_fields(observation.kind, fields, by_columns)) {}

    // The fields of an optical line (or the first line of an observer's pair) and its codes.
    void optical(const obs80::DecodedLine& line, const obs80::OpticalCodes& codes);
    // The observer's position of the second line of a satellite or roving pair.
    void position(const obs80::DecodedLine& second);
    // The fields of a radar pair's first line, then those its second line adds.
    void radar_first(const obs80::DecodedLine& first);
    void radar_second(const obs80::DecodedLine& second);

    using Wanted = std::array<bool, kAdesFieldCount>;

private:
    static const Wanted& wanted_fields(ObservationKind kind, Obs80Fields fields, bool by_columns);
    bool wanted(AdesFieldId id) const noexcept { return wanted_[static_cast<std::size_t>(id)]; }
    void put(AdesFieldId id, std::string_view value);
    void put_precision(AdesFieldId id, double precision);
    // The fields every data line has: its format, discovery flag, station, time and identifiers,
    // and the note, catalogue and reference its kind reads from its columns.
    void common(const obs80::DecodedLine& line, std::string_view notes, std::string_view ast_cat,
                std::string_view ref);

    Observation& observation_;
    const Wanted& wanted_;
};

}  // namespace vantiro
