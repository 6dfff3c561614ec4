#pragma once
// The field-by-field mapping between ADES records and Observation. _obs_from_ades_dict and the
// PSV reader's column plan both go through it, so a record and a table row read the same way.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/ades_fields.hpp"
#include "model/document.hpp"

namespace vantiro {

enum class AdesField {
    PermId, ProvId, TrkSub, ArtSat, Mode, Stn, ObsTime, Ra, Dec, RmsRa, RmsDec,
    AstCat, Mag, RmsMag, Band, Fltr, PhotCat, Notes, Remarks, Disc,
};
inline constexpr std::size_t kAdesFieldMembers = static_cast<std::size_t>(AdesField::Disc) + 1;

// The field an ADES name stands for (exact, case-sensitive), or nullopt for names the model
// does not keep.
std::optional<AdesField> ades_field_named(std::string_view name) noexcept;

// The member of Observation that holds an ADES field, or nullopt for the fields kept in
// Observation::fields.
std::optional<AdesField> ades_member_of(AdesFieldId id) noexcept;

// The member of Observation holding a text field (`band` for fltr as well), or nullptr for ra
// and dec, which are numbers.
CompactText Observation::*ades_text_member(AdesField field) noexcept;

// Stores one record value in the observation. `fltr` is only a fall-back for `band`: callers
// skip it when the record has a `band` field. False when the value cannot be kept: a ra or dec
// that is no number (the field stays empty, for the caller to report).
bool assign_ades_field(Observation& observation, AdesField field, std::string_view value);

// After all fields: the "CCD" default for an empty mode of an optical observation, and raw_id
// from the identifiers.
void finish_ades_observation(Observation& observation);

// Stores a value read for any ADES field: into its member when Observation names the field,
// otherwise into observation.fields. `fltr` is not an ADES field; use assign_ades_field for it.
void assign_any_ades_field(Observation& observation, AdesFieldId field, std::string_view value);

// The value of any ADES field of an observation as it stands, before the writers' defaults:
// the member where Observation names the field (ra and dec formatted into `number`), otherwise
// its entry in observation.fields.
std::string_view ades_field_value(const Observation& observation, AdesFieldId field, std::string& number);

// Whether an observation carries identifiers of its own (otherwise its raw_id stands in as trkSub).
bool has_ades_identifier(const Observation& observation) noexcept;

// The field order of an observation's record kind.
std::span<const AdesFieldPlace> ades_field_order(ObservationKind kind) noexcept;

inline constexpr std::size_t kPsvColumnCount = 18;

// The values of one observation in PSV_COLUMNS order, viewing into the observation except for
// ra and dec, which are formatted into storage of their own (hence neither copyable nor movable).
class AdesValues {
public:
    explicit AdesValues(const Observation& observation);
    AdesValues(const AdesValues&) = delete;
    AdesValues& operator=(const AdesValues&) = delete;

    const std::array<std::string_view, kPsvColumnCount>& values() const noexcept { return values_; }

private:
    std::string ra_;
    std::string dec_;
    std::array<std::string_view, kPsvColumnCount> values_;
};

}  // namespace vantiro
