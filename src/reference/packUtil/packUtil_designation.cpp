/*
 * Puts the obs80 designation routines under the toolkit's names. Each DesignationError becomes an
 * AdesError with the same message, so callers catch only AdesError.
 */
#include "reference/packUtil/packUtil_designation.hpp"

#include "reference/AdesError.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

// Shared by both packTupleID overloads, so the error translation lives in one place.
std::string packOrFail(obs80::Designation designation, std::ostream& warnings) {
    try {
        return obs80::pack_designation(designation, warnings);
    } catch (const obs80::DesignationError& error) {
        throw AdesError(error.what());
    }
}

}  // namespace

IdentifierTriple unpackPackedID(std::string_view packed) {
    try {
        obs80::Designation designation = obs80::unpack_designation(packed);
        return {std::move(designation.perm_id), std::move(designation.prov_id), std::move(designation.trk_sub)};
    } catch (const obs80::DesignationError& error) {
        throw AdesError(error.what());
    }
}

std::string packTupleID(const IdentifierTriple& triple, std::ostream& warnings) {
    return packOrFail({triple.permID, triple.provID, triple.trkSub}, warnings);
}

std::string packTupleID(std::span<const std::optional<std::string>> entries, std::ostream& warnings) {
    // A short sequence and a long one are both refused before packing. Each message carries the
    // entries as printTriple shows them.
    if (entries.size() < 3) {
        throw AdesError("Can't pack " + printTriple(entries) + " because it isn't (permID, provID, trkSub)");
    }
    if (entries.size() > 3) {
        throw AdesError("Can't pack " + printTriple(entries) + "because it is not of length 3");
    }
    return packOrFail({entries[0], entries[1], entries[2]}, warnings);
}

std::string printTriple(std::span<const std::optional<std::string>> entries) {
    return obs80::printed_designation(entries);
}

}  // namespace ades
