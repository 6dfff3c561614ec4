/*
 * Converts between the 12-column packed identifier and the permID, provID and trkSub triple.
 * Reading hands the field to obs80::unpack_designation and, when that fails, keeps the trimmed
 * field as a trkSub. Writing trims each part and then tries combinations in order of preference.
 * Each attempt goes through _pack_obs80_identifier, which turns toolkit failures and empty results
 * into ConversionError and fits the result to 12 columns. The catch blocks in obs80_identifier
 * then move on to the next combination.
 */
#include "core/obs80/obs80_identifier.hpp"

#include <ostream>

#include "core/errors.hpp"
#include "obs80/designation.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr std::size_t kWidth = 12;

using IdentifierPart = std::optional<std::string>;

// The text trimmed, or absent when that is empty.
IdentifierPart _clean_optional(std::string_view text) {
    // A part of only blanks counts as absent, just like a missing one.
    const std::string_view trimmed = text::trim(text);
    return trimmed.empty() ? std::nullopt : IdentifierPart(trimmed);
}

// Used only in the error message, where an absent part shows as "-".
std::string shown(const IdentifierPart& part) { return part ? *part : "-"; }

}  // namespace

UnpackedIdentifier _unpack_obs80_identifier(std::string_view field) {
    try {
        obs80::Designation designation = obs80::unpack_designation(field);
        // Absent parts come back as empty strings.
        return {std::move(designation.perm_id).value_or(""), std::move(designation.prov_id).value_or(""),
                std::move(designation.trk_sub).value_or("")};
    } catch (const obs80::DesignationError&) {
        // Any field the toolkit rejects becomes a tracklet id, with no permID and no provID.
        return {"", "", std::string(text::trim(field))};
    }
}

std::string _pack_obs80_identifier(const IdentifierPart& perm_id, const IdentifierPart& prov_id, const IdentifierPart& trk_sub,
                                   std::ostream& warnings) {
    std::string packed;
    try {
        // An eight-character trkSub loses its first character, which is said on `warnings`.
        packed = obs80::pack_designation(obs80::Designation{perm_id, prov_id, trk_sub}, warnings);
    } catch (const obs80::DesignationError& error) {
        throw ConversionError("Cannot pack ADES identifiers for OBS80 (permID=" + shown(perm_id) +
                              ", provID=" + shown(prov_id) + ", trkSub=" + shown(trk_sub) + "): " + error.what());
    }
    if (packed.empty()) {
        throw ConversionError("Cannot pack empty ADES identifiers for OBS80.");
    }
    // The packed text is cut to 12 code points and padded with blanks on the right, so it is
    // left-aligned; the raw-id fallback below is right-aligned instead.
    return text::pad_right(text::slice(packed, 0, kWidth), kWidth);
}

std::string obs80_identifier(const Observation& observation, bool include_provisional_with_number,
                             std::ostream& warnings) {
    const IdentifierPart perm = _clean_optional(observation.perm_id);
    const IdentifierPart prov = _clean_optional(observation.prov_id);
    const IdentifierPart trk = _clean_optional(observation.trk_sub);

    // With a permanent number, the trkSub is never written.
    if (perm) {
        if (!include_provisional_with_number) {
            return _pack_obs80_identifier(perm, std::nullopt, std::nullopt, warnings);
        }
        try {
            // When `prov` is absent, this packs the number alone. If the pair fails, the number is
            // tried alone, and that attempt's error is not caught.
            return _pack_obs80_identifier(perm, prov, std::nullopt, warnings);
        } catch (const ConversionError&) {
            return _pack_obs80_identifier(perm, std::nullopt, std::nullopt, warnings);
        }
    }
    // Without a number, the provisional designation is tried first as a provisional designation
    // and then as a tracklet id.
    if (prov) {
        try {
            return _pack_obs80_identifier(std::nullopt, prov, std::nullopt, warnings);
        } catch (const ConversionError&) {
        }
        try {
            return _pack_obs80_identifier(std::nullopt, std::nullopt, prov, warnings);
        } catch (const ConversionError&) {
            if (!trk) {
                // Without a trkSub to fall back on, the error from packing the provisional
                // designation as a tracklet id is the one thrown.
                throw;
            }
        }
        return _pack_obs80_identifier(std::nullopt, std::nullopt, trk, warnings);
    }
    if (trk) {
        return _pack_obs80_identifier(std::nullopt, std::nullopt, trk, warnings);
    }
    // With no part at all, nothing is packed and nothing is thrown: the trimmed raw id is cut to
    // 12 code points and right-aligned.
    return text::pad_left(text::slice(text::trim(observation.raw_id), 0, kWidth), kWidth);
}

}  // namespace vantiro
