#pragma once
// Writing one ADES observation as 80-column lines: optical observations (with the second line
// of a satellite-borne or roving observer) and radar observations. The lines are printed by the
// 80-column layer (obs80/line_printer); this is the element the XML walk collects for it.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "obs80/print_fields.hpp"

namespace ades {

// The child elements of an observation that its 80-column lines are made from.
enum class Field : std::size_t {
    artSat, astCat, band, com, dec, decStar, delay, deltaDec, deltaRA, deprecated, disc, doppler, frq, mag, mode,
    notes, obsTime, permID, pos1, pos2, pos3, precDec, precRA, precTime, prog, provID, ra, raStar, rcv, ref,
    rmsDelay, rmsDoppler, stn, subFrm, sys, trkSub, trx,
};
inline constexpr std::size_t fieldCount = static_cast<std::size_t>(Field::trx) + 1;

// The field of a child element name; nothing for a child the lines do not use.
std::optional<Field> fieldNamed(std::string_view name) noexcept;

// One observation element as collected from the XML: its name and the trimmed, non-empty texts
// of its child elements (a later child of the same name replaces an earlier one). Only the
// children that the lines use are kept. Clearing keeps the texts' memory for the next element.
class DataElement {
public:
    std::string name;

    const std::string* find(Field field) const noexcept {
        const auto index = static_cast<std::size_t>(field);
        return present_[index] ? &values_[index] : nullptr;
    }
    const std::string* find(std::string_view child) const noexcept;
    // Sets a child's text; texts for children the lines do not use are dropped.
    void set(std::string_view child, std::string_view text);
    void set(Field field, std::string_view text);
    // Takes the text of `field` from `text`, leaving `text` with some other string's memory.
    void swapIn(Field field, std::string& text);
    void clear(std::string_view newName);

private:
    std::array<std::string, fieldCount> values_;
    std::bitset<fieldCount> present_;
};

// The value of `key` in `d`, or `val` when `d` has no such child.
std::string_view hasKeyOrVal(const DataElement& d, std::string_view key, std::string_view val);

// The precisions used where an observation gives none.
struct DefaultPrecisions {
    double precTime = 1;
    double precRA = 0.001;
    double precDec = 0.01;
};

using BandConversion = vantiro::obs80::BandConversion;

// ADES bands whose 80-column band is not simply their second character.
inline constexpr const auto& bandconv = vantiro::obs80::band_conversions;

// The band column for an ADES band: from bandconv, else the second character of a longer band,
// else the band itself; "UNK" (unknown band) is a blank column.
std::string obs80Band(std::string_view band);

// Writes the line(s) of an optical or occultation element to `sink`, each ended by a line
// feed; identifier warnings go to `warnings`. Throws AdesError for a missing or unusable value.
void printOpticalLine(const DataElement& item, const DefaultPrecisions& defaults, std::ostream& sink,
                      std::ostream& warnings);

// Writes the two lines of a radar element.
void printRadarLine(const DataElement& item, std::ostream& sink, std::ostream& warnings);

}  // namespace ades
