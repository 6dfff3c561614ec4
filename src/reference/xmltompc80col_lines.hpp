#pragma once
// Writing one ADES observation as 80-column lines: optical observations (with the second line
// of a satellite-borne or roving observer) and radar observations.

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ades {

// One observation element as collected from the XML: its name and the trimmed, non-empty texts
// of its child elements (a later child of the same name replaces an earlier one).
struct DataElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> children;

    const std::string* find(std::string_view child) const noexcept;
    void set(std::string child, std::string text);
};

// The value of `key` in `d`, or `val` when `d` has no such child.
std::string_view hasKeyOrVal(const DataElement& d, std::string_view key, std::string_view val);

// The precisions used where an observation gives none.
struct DefaultPrecisions {
    std::string precTime = "1";
    std::string precRA = "0.001";
    std::string precDec = "0.01";
};

struct BandConversion {
    std::string_view ades;
    std::string_view obs80;
};

// ADES bands whose 80-column band is not simply their second character.
inline constexpr std::array<BandConversion, 9> bandconv{{
    {"Vj", "V"},
    {"VR", "V"},
    {"Rc", "R"},
    {"Rj", "R"},
    {"Ic", "I"},
    {"Bj", "B"},
    {"Uj", "U"},
    {"Gb", "G"},
    {"Gr", "G"},
}};

// The band column for an ADES band: from bandconv, else the second character of a longer band,
// else the band itself; "UNK" (unknown band) is a blank column.
std::string obs80Band(std::string_view band);

// Writes the line(s) of an optical or occultation element to `sink`, each ended by a line
// feed; identifier warnings go to `report`. Throws AdesError for a missing or unusable value.
void printOpticalLine(const DataElement& item, const DefaultPrecisions& defaults, std::ostream& sink,
                      std::ostream& report);

// Writes the two lines of a radar element.
void printRadarLine(const DataElement& item, std::ostream& sink, std::ostream& report);

}  // namespace ades
