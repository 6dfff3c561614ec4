/*
 * Maps child element names to Field through a hash table built at compile time. DataElement holds
 * one text per Field with a bitset marking which are present. printOpticalLine and printRadarLine
 * copy those texts into obs80 value structs and have the obs80 layer print into a local string.
 * That string goes to the sink in one write after the printing call returns.
 */
#include "reference/xmltompc80col/xmltompc80col_lines.hpp"

#include <cstdint>

#include "obs80/line_printer.hpp"
#include "reference/Obs80Failures.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

// The names of the fields, in the order of Field (which is the order of name).
constexpr std::array<std::string_view, fieldCount> fieldNames{
    "artSat", "astCat", "band", "com", "dec", "decStar", "delay", "deltaDec", "deltaRA", "deprecated", "disc",
    "doppler", "frq", "mag", "mode", "notes", "obsTime", "permID", "pos1", "pos2", "pos3", "precDec", "precRA",
    "precTime", "prog", "provID", "ra", "raStar", "rcv", "ref", "rmsDelay", "rmsDoppler", "stn", "subFrm", "sys",
    "trkSub", "trx",
};

// FNV-1a: child names are looked up for every child element read.
constexpr std::uint32_t hashedName(std::string_view name) noexcept {
    // The multiply wraps modulo 2^32 because the arithmetic is on uint32_t.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast to unsigned char stops bytes above 127 from being sign-extended before the XOR.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// An open-addressing table from hashed name to Field, -1 for an empty slot.
constexpr std::array<std::int8_t, 128> fieldSlots = [] {
    // 37 names go into 128 slots, so at least one slot always stays -1; fieldNamed's probe loop
    // relies on that to stop. The int8_t slots hold field indexes 0 to 36.
    std::array<std::int8_t, 128> slots{};
    slots.fill(-1);
    for (std::size_t field = 0; field < fieldNames.size(); ++field) {
        std::size_t slot = hashedName(fieldNames[field]) % slots.size();
        // Linear probing: on a collision, try the next slot, wrapping from 127 to 0.
        while (slots[slot] >= 0) {
            slot = (slot + 1) % slots.size();
        }
        slots[slot] = static_cast<std::int8_t>(field);
    }
    return slots;
}();

// The child's text, or an empty text for an absent child.
std::string_view text(const DataElement& item, Field field) {
    const std::string* value = item.find(field);
    // An absent child and an empty text look the same to the printer; the walk stores only
    // non-empty texts.
    return value == nullptr ? std::string_view() : std::string_view(*value);
}

obs80::OpticalValues opticalValues(const DataElement& item) {
    // The views point into item's strings, so the returned struct is valid only while item is
    // neither changed nor cleared.
    const auto get = [&](Field field) { return text(item, field); };
    return {
        .element = item.name,
        .art_sat = get(Field::artSat), .perm_id = get(Field::permID), .prov_id = get(Field::provID),
        .trk_sub = get(Field::trkSub),
        .disc = get(Field::disc), .notes = get(Field::notes), .prog = get(Field::prog),
        .mode = get(Field::mode), .deprecated = get(Field::deprecated), .sub_frm = get(Field::subFrm),
        .sys = get(Field::sys), .pos1 = get(Field::pos1), .pos2 = get(Field::pos2), .pos3 = get(Field::pos3),
        .obs_time = get(Field::obsTime), .prec_time = get(Field::precTime), .prec_ra = get(Field::precRA),
        .prec_dec = get(Field::precDec),
        .stn = get(Field::stn), .ra = get(Field::ra), .dec = get(Field::dec), .ra_star = get(Field::raStar),
        .dec_star = get(Field::decStar), .delta_ra = get(Field::deltaRA), .delta_dec = get(Field::deltaDec),
        .mag = get(Field::mag), .band = get(Field::band), .ast_cat = get(Field::astCat), .ref = get(Field::ref),
    };
}

obs80::RadarValues radarValues(const DataElement& item) {
    const auto get = [&](Field field) { return text(item, field); };
    return {
        .element = item.name,
        .perm_id = get(Field::permID), .prov_id = get(Field::provID), .trk_sub = get(Field::trkSub),
        .disc = get(Field::disc), .notes = get(Field::notes),
        .obs_time = get(Field::obsTime), .com = get(Field::com),
        .delay = get(Field::delay), .rms_delay = get(Field::rmsDelay), .doppler = get(Field::doppler),
        .rms_doppler = get(Field::rmsDoppler), .frq = get(Field::frq),
        .trx = get(Field::trx), .rcv = get(Field::rcv), .ref = get(Field::ref),
    };
}

void writeTo(std::ostream& sink, const std::string& lines) {
    // The whole text goes out in one write.
    sink.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

}  // namespace

std::optional<Field> fieldNamed(std::string_view name) noexcept {
    // Probes from the name's hash slot until an empty slot. Different names can share a slot, so
    // each candidate is compared by its full name. For example, a name that is not in the list
    // reaches a -1 slot and gives nullopt.
    for (std::size_t slot = hashedName(name) % fieldSlots.size(); fieldSlots[slot] >= 0;
         slot = (slot + 1) % fieldSlots.size()) {
        if (fieldNames[static_cast<std::size_t>(fieldSlots[slot])] == name) {
            return static_cast<Field>(fieldSlots[slot]);
        }
    }
    return std::nullopt;
}

const std::string* DataElement::find(std::string_view child) const noexcept {
    const std::optional<Field> field = fieldNamed(child);
    // An unknown child name gives nullptr, the same as an absent one.
    return field ? find(*field) : nullptr;
}

void DataElement::set(std::string_view child, std::string_view text) {
    // Names of children the lines do not use are ignored without error.
    if (const std::optional<Field> field = fieldNamed(child)) {
        set(*field, text);
    }
}

void DataElement::set(Field field, std::string_view text) {
    const auto index = static_cast<std::size_t>(field);
    // Assignment can reuse the capacity left in the slot's string from an earlier element.
    values_[index] = text;
    present_.set(index);
}

void DataElement::swapIn(Field field, std::string& text) {
    const auto index = static_cast<std::size_t>(field);
    // The swap hands values_ the caller's buffer and hands the caller the old one, so no text is
    // copied; the walk reuses its buffer for the next child.
    values_[index].swap(text);
    present_.set(index);
}

void DataElement::clear(std::string_view newName) {
    name = newName;
    // Only the presence bits are reset. The old strings keep their content and capacity, but find
    // returns nullptr for them until they are set again.
    present_.reset();
}

std::string_view hasKeyOrVal(const DataElement& d, std::string_view key, std::string_view val) {
    const std::string* text = d.find(key);
    // A present child gives a view into d, valid only while d's text for it stays unchanged.
    return text == nullptr ? val : std::string_view(*text);
}

std::string obs80Band(std::string_view band) { return std::string(obs80::band_column(band)); }

void printOpticalLine(const DataElement& item, const DefaultPrecisions& defaults, std::ostream& sink,
                      std::ostream& warnings) {
    // The lines are built here first, so the sink receives nothing until the printing call has
    // returned.
    std::string lines;
    withAdesErrors([&] {
        return obs80::print_optical_lines(lines, opticalValues(item),
                                          {defaults.precTime, defaults.precRA, defaults.precDec}, warnings);
    });
    writeTo(sink, lines);
}

void printRadarLine(const DataElement& item, std::ostream& sink, std::ostream& warnings) {
    std::string lines;
    withAdesErrors([&] { return obs80::print_radar_lines(lines, radarValues(item), warnings); });
    writeTo(sink, lines);
}

}  // namespace ades
