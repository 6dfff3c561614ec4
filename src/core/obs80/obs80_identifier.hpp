#pragma once
// Columns 1-12 of an 80-column line: the packed identifier, read into and written from the
// observation's permID, provID and trkSub.

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

struct UnpackedIdentifier {
    std::string perm_id;
    std::string prov_id;
    std::string trk_sub;
};

// The parts of a packed field; a field that does not unpack is taken as a tracklet id, trimmed.
UnpackedIdentifier _unpack_obs80_identifier(std::string_view field);

// Packs one triple into 12 columns. Throws ConversionError "Cannot pack ADES identifiers for
// OBS80 (permID=..., provID=..., trkSub=...): {reason}" when it cannot be packed. The toolkit's
// warning about a tracklet id it shortens goes to `warnings`.
std::string _pack_obs80_identifier(const std::optional<std::string>& perm_id,
                                   const std::optional<std::string>& prov_id,
                                   const std::optional<std::string>& trk_sub,
                                   std::ostream& warnings);

// The 12-column identifier of an observation. A provisional designation goes with a permanent
// one only when `include_provisional_with_number` is set (and packs); a provisional designation
// that does not pack is tried as a tracklet id, then the observation's own tracklet id is used.
// Without any id, the raw identifier is written right-aligned. Throws ConversionError when the
// last attempt fails. Warnings of the packing go to `warnings` (standard error unless the
// caller has a stream of its own for them).
std::string obs80_identifier(const Observation& observation, bool include_provisional_with_number = true,
                             std::ostream& warnings = std::cerr);

}  // namespace vantiro
