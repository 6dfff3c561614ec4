// unpackPackedID on any text and packTupleID on any triple: each gives a result of the documented
// shape or fails with the toolkit's error; a triple that unpacking gave goes back through packing.

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>

#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"

namespace vantiro::fuzz {
namespace {

std::optional<std::string> entry(std::string_view piece) {
    if (piece.empty()) return std::nullopt;
    return std::string(piece);
}

}  // namespace

void check_packed_id(std::string_view bytes) {
    std::ostringstream warnings;

    try {
        const ades::IdentifierTriple unpacked = ades::unpackPackedID(bytes);
        require(unpacked.permID || unpacked.provID || unpacked.trkSub, "unpacking gives a part");
        const std::string packed = ades::packTupleID(unpacked, warnings);
        require(packed.size() == 12, "a packed field has 12 characters");
    } catch (const ades::AdesError&) {
    }

    // Up to three lines: permID, provID, trkSub; an empty or missing line is an absent part.
    const auto lines = leading_lines(bytes, 3);
    ades::IdentifierTriple triple;
    triple.permID = entry(lines[0]);
    if (lines.size() > 1) triple.provID = entry(lines[1]);
    if (lines.size() > 2) triple.trkSub = entry(lines[2]);
    try {
        const std::string packed = ades::packTupleID(triple, warnings);
        require(packed.size() == 12, "a packed field has 12 characters");
        ades::unpackPackedID(packed);
    } catch (const ades::AdesError&) {
    }
}

}  // namespace vantiro::fuzz
