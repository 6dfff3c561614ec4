#pragma once
// Object identifiers: the ADES triple (permID, provID, trkSub) and the 12-character packed
// field of columns 1-12, for asteroids, comets, interstellar objects and natural satellites.

#include <array>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vantiro::obs80 {

// An absent part is distinct from an empty text.
struct Designation {
    std::optional<std::string> perm_id;
    std::optional<std::string> prov_id;
    std::optional<std::string> trk_sub;

    friend bool operator==(const Designation&, const Designation&) = default;
};

// Why a designation cannot be packed or a field cannot be unpacked; the message says it.
class DesignationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PlanetName {
    char letter;
    std::string_view name;
};

inline constexpr std::array<PlanetName, 4> planet_names{{
    {'J', "Jupiter"},
    {'S', "Saturn"},
    {'U', "Uranus"},
    {'N', "Neptune"},
}};

// Planet name for one of the letters J, S, U, N; empty for any other letter.
constexpr std::string_view planet_name(char letter) noexcept {
    for (const PlanetName& planet : planet_names) {
        if (planet.letter == letter) {
            return planet.name;
        }
    }
    return {};
}

// Comet type letters of a numbered comet: periodic, defunct and interstellar.
inline constexpr std::string_view numbered_comet_types = "PDI";

// Reads a packed identifier field (normally the 12 characters of columns 1-12; the layouts
// are matched against the whole text). At least one part of the result is present.
// Throws DesignationError when the text is not a valid packed identifier.
Designation unpack_designation(std::string_view packed);

// Packs a designation into the 12-character field. A trkSub of eight characters loses its first
// character, with a warning line on `warnings`. Throws DesignationError saying why it cannot be
// packed.
std::string pack_designation(const Designation& designation, std::ostream& warnings);

// The triple as the failure messages show it: ('1', 'P/1994 P1-A', absent).
std::string printed_designation(std::span<const std::optional<std::string>> parts);

}  // namespace vantiro::obs80
