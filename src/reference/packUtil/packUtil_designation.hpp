#pragma once
// Object identifiers under the toolkit's names: the ADES triple (permID, provID, trkSub) and the
// 12-character packed field of 80-column columns 1-12. The rules are those of obs80/designation.

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "obs80/designation.hpp"

namespace ades {

// An absent part is distinct from an empty text.
struct IdentifierTriple {
    std::optional<std::string> permID;
    std::optional<std::string> provID;
    std::optional<std::string> trkSub;

    friend bool operator==(const IdentifierTriple&, const IdentifierTriple&) = default;
};

using PlanetName = vantiro::obs80::PlanetName;
inline constexpr const auto& planetNameDict = vantiro::obs80::planet_names;

// Planet name for one of the letters J, S, U, N; empty for any other letter.
constexpr std::string_view planetName(char letter) noexcept { return vantiro::obs80::planet_name(letter); }

// Reads a packed identifier field (normally the 12 characters of columns 1-12; the layouts
// are matched against the whole text). At least one part of the result is present.
// Throws AdesError when the text is not a valid packed identifier.
IdentifierTriple unpackPackedID(std::string_view packed);

// Packs a triple into the 12-character field. A trkSub of eight characters loses its first
// character, with a warning line on `warnings`. Throws AdesError saying why the triple cannot
// be packed.
std::string packTupleID(const IdentifierTriple& triple, std::ostream& warnings);

// The same for a sequence of entries, which must hold exactly three (permID, provID, trkSub).
std::string packTupleID(std::span<const std::optional<std::string>> entries, std::ostream& warnings);

// The triple as the failure messages show it: ('1', 'P/1994 P1-A', absent).
std::string printTriple(std::span<const std::optional<std::string>> entries);

}  // namespace ades
