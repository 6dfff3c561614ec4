#include "reference/xmltompc80col/xmltompc80col_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "reference/AdesError.hpp"
#include "reference/adesutility/adesutility_padding.hpp"
#include "reference/packUtil/packUtil.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

using vantiro::text::pad_left;
using vantiro::text::pad_right;
using vantiro::text::slice;

double number(std::string_view text, std::string_view what) {
    const std::optional<double> value = vantiro::text::parse_double(text);
    if (!value) {
        throw AdesError("could not convert " + std::string(what) + " '" + std::string(text) + "' to a number");
    }
    return *value;
}

// The names of the fields, in the order of Field (which is the order of name).
constexpr std::array<std::string_view, fieldCount> fieldNames{
    "artSat", "astCat", "band", "com", "dec", "decStar", "delay", "deltaDec", "deltaRA", "deprecated", "disc",
    "doppler", "frq", "mag", "mode", "notes", "obsTime", "permID", "pos1", "pos2", "pos3", "precDec", "precRA",
    "precTime", "prog", "provID", "ra", "raStar", "rcv", "ref", "rmsDelay", "rmsDoppler", "stn", "subFrm", "sys",
    "trkSub", "trx",
};

// FNV-1a: child names are looked up for every child element read.
constexpr std::uint32_t hashedName(std::string_view name) noexcept {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

// An open-addressing table from hashed name to Field, -1 for an empty slot.
constexpr std::array<std::int8_t, 128> fieldSlots = [] {
    std::array<std::int8_t, 128> slots{};
    slots.fill(-1);
    for (std::size_t field = 0; field < fieldNames.size(); ++field) {
        std::size_t slot = hashedName(fieldNames[field]) % slots.size();
        while (slots[slot] >= 0) {
            slot = (slot + 1) % slots.size();
        }
        slots[slot] = static_cast<std::int8_t>(field);
    }
    return slots;
}();

std::string_view nameOf(Field field) { return fieldNames[static_cast<std::size_t>(field)]; }

const std::string& required(const DataElement& item, Field field) {
    const std::string* text = item.find(field);
    if (text == nullptr) {
        throw AdesError("the " + item.name + " element has no " + std::string(nameOf(field)) + " for MPC 80-Col");
    }
    return *text;
}

std::optional<std::string> optionalText(const DataElement& item, Field field) {
    const std::string* text = item.find(field);
    return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
}

std::string_view textOr(const DataElement& item, Field field, std::string_view fallback) {
    const std::string* text = item.find(field);
    return text == nullptr ? fallback : std::string_view(*text);
}

double precision(const DataElement& item, Field field, double fallback) {
    const std::string* text = item.find(field);
    return text == nullptr ? fallback : number(*text, nameOf(field));
}

std::string identifierField(const DataElement& item, std::ostream& warnings) {
    const IdentifierTriple triple{optionalText(item, Field::permID), optionalText(item, Field::provID),
                                  optionalText(item, Field::trkSub)};
    return packTupleID(triple, warnings);
}

std::string withoutColumn(std::string text, int column) {
    const std::size_t start = vantiro::text::byte_offset(text, static_cast<std::size_t>(column - 1));
    return text.erase(start, vantiro::text::byte_offset(text, static_cast<std::size_t>(column)) - start);
}

// `text` laid out with its decimal point in column `dpos` of `width`, then that column taken out
// (an implied decimal point); blanks for no value.
std::string impliedDecimalField(const std::string* text, int width, int dpos) {
    if (text == nullptr) {
        return std::string(static_cast<std::size_t>(width - 1), ' ');
    }
    return withoutColumn(applyPaddingAndJustification(*text, width, "D", dpos).text, dpos);
}

// The same with the sign in the first column.
std::string signedImpliedDecimalField(const std::string* text, int width, int dpos) {
    if (text == nullptr) {
        return std::string(static_cast<std::size_t>(width - 1), ' ');
    }
    return withoutColumn(unPackSigned(*text, width, dpos), dpos);
}

// A fixed-width text field: blanks added on the right up to `width`.
std::string fixedField(std::string_view text, std::size_t width) { return pad_right(text, width); }

struct Position {
    std::string ra;
    std::string dec;
};

// Station 244 gives the position of the occulted star and the offsets of the object from it,
// in arcseconds, the offset in right ascension measured on the sky (Δα·cos δ, δ the object's
// declination).
Position combineStarAndOffsets(const DataElement& item) {
    const double decStar = number(required(item, Field::decStar), "decStar");
    const double raStar = number(required(item, Field::raStar), "raStar");
    const double dec = decStar + number(required(item, Field::deltaDec), "deltaDec") / 3600;
    const double cosDec = std::cos(dec * std::numbers::pi / 180);
    if (!(std::fabs(cosDec) > 1e-12)) {
        throw AdesError("an offset in right ascension cannot be combined at the pole");
    }
    double ra = std::fmod(raStar + number(required(item, Field::deltaRA), "deltaRA") / 3600 / cosDec, 360.0);
    if (ra < 0) {
        ra += 360;
    }
    return {vantiro::text::format_shortest(ra), vantiro::text::format_shortest(dec)};
}

bool hasAll(const DataElement& item, std::initializer_list<Field> children) {
    for (const Field child : children) {
        if (item.find(child) == nullptr) {
            return false;
        }
    }
    return true;
}

// The position in decimal degrees. Stations 275 and 244 give the star's position (and, for 244,
// the offsets); an element that gives ra and dec instead is written from them.
Position observedPosition(const DataElement& item, std::string_view station) {
    if (station == "275" && (hasAll(item, {Field::raStar, Field::decStar}) || !hasAll(item, {Field::ra, Field::dec}))) {
        return {required(item, Field::raStar), required(item, Field::decStar)};
    }
    if (station == "244" &&
        (hasAll(item, {Field::raStar, Field::decStar, Field::deltaRA, Field::deltaDec}) || !hasAll(item, {Field::ra, Field::dec}))) {
        return combineStarAndOffsets(item);
    }
    return {required(item, Field::ra), required(item, Field::dec)};
}

std::string observationCode(const DataElement& item) {
    if (const std::string* deprecated = item.find(Field::deprecated)) {
        return *deprecated;
    }
    if (item.find(Field::pos1) != nullptr) {
        const std::string& sys = required(item, Field::sys);
        if (sys == "WGS84") {
            return "V";
        }
        if (sys == "ICRF_AU" || sys == "ICRF_KM") {
            return "S";
        }
        throw AdesError("Illegal sys " + sys + " for MPC 80-Col");
    }
    if (item.find(Field::subFrm) != nullptr) {
        return "A";
    }
    return std::string(reverseCodeDict.at(required(item, Field::mode)));
}

std::string noteColumn(const DataElement& item) {
    if (const std::string* prog = item.find(Field::prog)) {
        return std::string(1, unpackProgID(*prog));
    }
    const std::string* notes = item.find(Field::notes);
    return notes == nullptr ? " " : std::string(slice(*notes, 0, 1));
}

std::string secondOpticalLine(const DataElement& item, std::string_view firstColumns, std::string_view date,
                              std::string_view catalogue, std::string_view reference, std::string_view station) {
    const std::string& sys = required(item, Field::sys);
    std::string line(firstColumns);
    if (sys == "WGS84") {
        line += "v";
        line += date;
        line += "1 ";
        line += slice(applyPaddingAndJustification(required(item, Field::pos1), 11, "D", 4).text, 0, 11);
        line += slice(applyPaddingAndJustification(required(item, Field::pos2), 11, "D", 4).text, 0, 11);
        line += pad_left(required(item, Field::pos3), 5);
        line += std::string(10, ' ');
        line += catalogue;
    } else {
        const bool kilometres = sys == "ICRF_KM";
        const int decimalColumn = kilometres ? 7 : 3;
        line += "s";
        line += date;
        line += kilometres ? "1" : "2";
        for (const Field child : {Field::pos1, Field::pos2, Field::pos3}) {
            line += " ";
            line += slice(unPackSigned(required(item, child), 11, decimalColumn), 0, 11);
        }
        line += "   ";
    }
    line += reference;
    line += station;
    return line;
}

}  // namespace

std::optional<Field> fieldNamed(std::string_view name) noexcept {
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
    return field ? find(*field) : nullptr;
}

void DataElement::set(std::string_view child, std::string_view text) {
    if (const std::optional<Field> field = fieldNamed(child)) {
        set(*field, text);
    }
}

void DataElement::set(Field field, std::string_view text) {
    const auto index = static_cast<std::size_t>(field);
    values_[index] = text;
    present_.set(index);
}

void DataElement::swapIn(Field field, std::string& text) {
    const auto index = static_cast<std::size_t>(field);
    values_[index].swap(text);
    present_.set(index);
}

void DataElement::clear(std::string_view newName) {
    name = newName;
    present_.reset();
}

std::string_view hasKeyOrVal(const DataElement& d, std::string_view key, std::string_view val) {
    const std::string* text = d.find(key);
    return text == nullptr ? val : std::string_view(*text);
}

std::string obs80Band(std::string_view band) {
    if (band == "UNK") {
        return " ";  // what the conversion to XML writes for a blank band column
    }
    for (const BandConversion& conversion : bandconv) {
        if (conversion.ades == band) {
            return std::string(conversion.obs80);
        }
    }
    return std::string(vantiro::text::length(band) > 1 ? slice(band, 1, 2) : band);
}

void printOpticalLine(const DataElement& item, const DefaultPrecisions& defaults, std::ostream& sink,
                      std::ostream& warnings) {
    const std::string* artSat = item.find(Field::artSat);
    std::string columns1to14 = artSat != nullptr ? pad_left(*artSat, 12) : identifierField(item, warnings);
    columns1to14 += textOr(item, Field::disc, " ");
    columns1to14 += noteColumn(item);
    const std::string code = observationCode(item);
    const std::string date =
        isoToSexDate(required(item, Field::obsTime), precision(item, Field::precTime, defaults.precTime));
    const std::string& station = required(item, Field::stn);
    const Position position = observedPosition(item, station);
    const std::string ra = decRaToSexRa(position.ra, precision(item, Field::precRA, defaults.precRA));
    const std::string dec = degDeclToSexDecl(position.dec, precision(item, Field::precDec, defaults.precDec));
    const std::string mag(slice(applyPaddingAndJustification(textOr(item, Field::mag, ""), 5, "D", 3).text, 0, 5));
    const std::string band = obs80Band(textOr(item, Field::band, " "));
    const std::string_view catalogue =
        rCatCodes.find(vantiro::text::trim(required(item, Field::astCat))).value_or(" ");
    const std::string reference = fixedField(packRef(textOr(item, Field::ref, " ")), 5);

    std::string line;
    line.reserve(96);
    line += columns1to14;
    line += code;
    line += date;
    line += ra;
    line += dec;
    line.append(9, ' ');
    line += mag;
    line += band;
    line += catalogue;
    line += reference;
    line += station;
    line += '\n';
    if (item.find(Field::pos1) != nullptr) {
        line += secondOpticalLine(item, columns1to14, date, catalogue, reference, station);
        line += '\n';
    }
    sink.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void printRadarLine(const DataElement& item, std::ostream& sink, std::ostream& warnings) {
    std::string columns1to14 = identifierField(item, warnings);
    columns1to14 += textOr(item, Field::disc, " ");
    columns1to14 += textOr(item, Field::notes, " ");
    const std::string date = isoToSexDate(required(item, Field::obsTime), 1);
    const std::string_view com = textOr(item, Field::com, "0");
    if (com != "0" && com != "1") {
        throw AdesError("Illegal com " + std::string(com) + " for MPC 80-Col");
    }
    const std::string trx = fixedField(required(item, Field::trx), 3);
    const std::string reference = fixedField(required(item, Field::ref), 5);
    const std::string rcv = fixedField(required(item, Field::rcv), 3);
    const std::string tail = trx + ' ' + reference + rcv + '\n';

    std::string lines = columns1to14 + 'R' + date;
    lines += impliedDecimalField(item.find(Field::delay), 16, 6);
    lines += signedImpliedDecimalField(item.find(Field::doppler), 16, 12);
    lines += impliedDecimalField(item.find(Field::frq), 7, 6);
    lines += tail;
    lines += columns1to14 + 'r' + date;
    lines += com == "1" ? 'C' : 'S';
    lines += impliedDecimalField(item.find(Field::rmsDelay), 15, 11);
    lines += impliedDecimalField(item.find(Field::rmsDoppler), 16, 12);
    lines.append(6, ' ');
    lines += tail;
    sink.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

}  // namespace ades
