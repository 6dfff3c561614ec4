/*
 * Turns one collected observation element into the fixed-column text of the 80-column format.
 * printOpticalLine and printRadarLine build each line from field helpers that look up children
 * with DataElement::find and pad or justify the text to its columns. The helpers required and
 * number throw AdesError when a needed child is absent or not numeric. Identifier warnings go to a
 * separate report stream and the lines go to the sink. For an optical observation, a throw from
 * the second-line helpers comes after the first line has already been written.
 */
#include "reference/xmltompc80col_lines.hpp"

#include <cmath>
#include <numbers>

#include "reference/AdesError.hpp"
#include "reference/adesutility_padding.hpp"
#include "reference/packUtil.hpp"
#include "reference/sexVals.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

using vantiro::text::pad_left;
using vantiro::text::pad_right;
using vantiro::text::slice;

// Returns a reference into the item, so it stays valid only while the item is unchanged; a missing
// child throws AdesError naming both the element and the child.
const std::string& required(const DataElement& item, std::string_view child) {
    const std::string* text = item.find(child);
    if (text == nullptr) {
        throw AdesError("the " + item.name + " element has no " + std::string(child) + " for MPC 80-Col");
    }
    return *text;
}

std::optional<std::string> optionalText(const DataElement& item, std::string_view child) {
    const std::string* text = item.find(child);
    return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
}

// Any text that parse_double rejects throws; `what` names the field in the message.
double number(std::string_view text, std::string_view what) {
    const std::optional<double> value = vantiro::text::parse_double(text);
    if (!value) {
        throw AdesError("could not convert " + std::string(what) + " '" + std::string(text) + "' to a number");
    }
    return *value;
}

// Each of the three identifiers may be absent; packTupleID builds the packed identifier from
// whichever are present and writes its warnings to `report`.
std::string identifierField(const DataElement& item, std::ostream& report) {
    const IdentifierTriple triple{optionalText(item, "permID"), optionalText(item, "provID"),
                                  optionalText(item, "trkSub")};
    return packTupleID(triple, report);
}

// `column` is 1-based and counted in code points, not bytes. For "12.345" and column 3, start is
// the byte offset of code point 2, so the '.' is erased, giving "12345".
std::string withoutColumn(std::string text, int column) {
    const std::size_t start = vantiro::text::byte_offset(text, static_cast<std::size_t>(column - 1));
    return text.erase(start, vantiro::text::byte_offset(text, static_cast<std::size_t>(column)) - start);
}

// `text` laid out with its decimal point in column `dpos` of `width`, then that column taken out
// (an implied decimal point); blanks for no value.
std::string impliedDecimalField(const std::string* text, int width, int dpos) {
    // A missing value still fills width - 1 columns, the width left once the decimal column is
    // removed, so later fields keep their positions.
    if (text == nullptr) {
        return std::string(static_cast<std::size_t>(width - 1), ' ');
    }
    return withoutColumn(applyPaddingAndJustification(*text, width, "D", dpos).text, dpos);
}

// The same with the sign in the first column.
std::string signedImpliedDecimalField(const std::string* text, int width, int dpos) {
    // As in the unsigned case, a missing value keeps the width - 1 blank columns; unPackSigned
    // does the layout, including the sign.
    if (text == nullptr) {
        return std::string(static_cast<std::size_t>(width - 1), ' ');
    }
    return withoutColumn(unPackSigned(*text, width, dpos), dpos);
}

// A fixed-width text field: blanks added on the right up to `width`.
std::string fixedField(std::string_view text, std::size_t width) { return pad_right(text, width); }

// Both coordinates are kept as text, so values copied from the element pass on untouched and only
// combined values are reformatted.
struct Position {
    std::string ra;
    std::string dec;
};

// Station 244 gives the position of the occulted star and the offsets of the object from it,
// in arcseconds, the offset in right ascension measured on the sky (Δα·cos δ, δ the object's
// declination).
Position combineStarAndOffsets(const DataElement& item) {
    // Example: decStar 10 and deltaDec 36 give dec 10.01; raStar 100 and deltaRA 36 give 0.01 /
    // cos 10.01° ≈ 0.010155, so ra ≈ 100.010155.
    const double decStar = number(required(item, "decStar"), "decStar");
    const double raStar = number(required(item, "raStar"), "raStar");
    const double dec = decStar + number(required(item, "deltaDec"), "deltaDec") / 3600;
    const double cosDec = std::cos(dec * std::numbers::pi / 180);
    // The test is written as a negation so that a NaN cosine, from a non-finite declination, also
    // throws.
    if (!(std::fabs(cosDec) > 1e-12)) {
        throw AdesError("an offset in right ascension cannot be combined at the pole");
    }
    // fmod keeps the sign of its first operand, so a negative sum is moved into [0, 360): raStar
    // 0.5 with deltaRA -3600 at dec 0 gives -0.5, then 359.5.
    double ra = std::fmod(raStar + number(required(item, "deltaRA"), "deltaRA") / 3600 / cosDec, 360.0);
    if (ra < 0) {
        ra += 360;
    }
    return {vantiro::text::format_shortest(ra), vantiro::text::format_shortest(dec)};
}

// True for an empty list; a single missing child is enough for false.
bool hasAll(const DataElement& item, std::initializer_list<std::string_view> children) {
    for (const std::string_view child : children) {
        if (item.find(child) == nullptr) {
            return false;
        }
    }
    return true;
}

// The position in decimal degrees. Stations 275 and 244 give the star's position (and, for 244,
// the offsets); an element that gives ra and dec instead is written from them.
Position observedPosition(const DataElement& item, std::string_view station) {
    // For 275 the star coordinates win when both are present. They are also chosen when ra and dec
    // are not both present, and then a missing star coordinate throws through required. An element
    // with ra, dec and only raStar is written from ra and dec.
    if (station == "275" && (hasAll(item, {"raStar", "decStar"}) || !hasAll(item, {"ra", "dec"}))) {
        return {required(item, "raStar"), required(item, "decStar")};
    }
    if (station == "244" &&
        (hasAll(item, {"raStar", "decStar", "deltaRA", "deltaDec"}) || !hasAll(item, {"ra", "dec"}))) {
        // The same rule for 244, with all four star and offset children required for the star path
        // to win.
        return combineStarAndOffsets(item);
    }
    return {required(item, "ra"), required(item, "dec")};
}

// The first matching case decides. An explicit deprecated code comes first. Then pos1 gives V for
// WGS84 or S for ICRF_AU and ICRF_KM. Then subFrm gives A. Otherwise mode is looked up in
// reverseCodeDict.
std::string observationCode(const DataElement& item) {
    if (const std::string* deprecated = item.find("deprecated")) {
        return *deprecated;
    }
    if (item.find("pos1") != nullptr) {
        const std::string& sys = required(item, "sys");
        if (sys == "WGS84") {
            return "V";
        }
        if (sys == "ICRF_AU" || sys == "ICRF_KM") {
            return "S";
        }
        throw AdesError("Illegal sys " + sys + " for MPC 80-Col");
    }
    if (item.find("subFrm") != nullptr) {
        return "A";
    }
    return std::string(reverseCodeDict.at(required(item, "mode")));
}

// A prog, when present, is unpacked to one character and notes is ignored; otherwise the column
// takes the first character of notes, or a blank.
std::string noteColumn(const DataElement& item) {
    if (const std::string* prog = item.find("prog")) {
        return std::string(1, unpackProgID(*prog));
    }
    const std::string* notes = item.find("notes");
    return notes == nullptr ? " " : std::string(slice(*notes, 0, 1));
}

// Reuses the first line's columns 1 to 14, date, reference and station, so both lines carry the
// same identification.
std::string secondOpticalLine(const DataElement& item, std::string_view firstColumns, std::string_view date,
                              std::string_view catalogue, std::string_view reference, std::string_view station) {
    const std::string& sys = required(item, "sys");
    std::string line(firstColumns);
    if (sys == "WGS84") {
        line += "v";
        line += date;
        line += "1 ";
        // Each WGS84 coordinate has its decimal point in column 4 of 11 and is cut to 11 columns;
        // pos3 is right-justified in 5.
        line += slice(applyPaddingAndJustification(required(item, "pos1"), 11, "D", 4).text, 0, 11);
        line += slice(applyPaddingAndJustification(required(item, "pos2"), 11, "D", 4).text, 0, 11);
        line += pad_left(required(item, "pos3"), 5);
        line += std::string(10, ' ');
        line += catalogue;
    } else {
        const bool kilometres = sys == "ICRF_KM";
        const int decimalColumn = kilometres ? 7 : 3;
        line += "s";
        line += date;
        line += kilometres ? "1" : "2";
        for (const std::string_view child : {"pos1", "pos2", "pos3"}) {
            line += " ";
            line += slice(unPackSigned(required(item, child), 11, decimalColumn), 0, 11);
        }
        // Three blanks stand where the WGS84 line has the catalogue code.
        line += "   ";
    }
    line += reference;
    line += station;
    return line;
}

}  // namespace

// A linear search that returns the first child of that name; set keeps names unique. The pointer
// refers into children, so an append by set can invalidate it.
const std::string* DataElement::find(std::string_view child) const noexcept {
    for (const auto& [name, text] : children) {
        if (name == child) {
            return &text;
        }
    }
    return nullptr;
}

// An existing child keeps its place and only its text changes; a new name is appended, so children
// stay in first-seen order.
void DataElement::set(std::string child, std::string text) {
    for (auto& [name, value] : children) {
        if (name == child) {
            value = std::move(text);
            return;
        }
    }
    children.emplace_back(std::move(child), std::move(text));
}

// When the key exists, the view refers to the item's own text, so it must not outlive the item.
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
    // length and slice count code points, so a multi-byte second character is returned whole.
    return std::string(vantiro::text::length(band) > 1 ? slice(band, 1, 2) : band);
}

void printOpticalLine(const DataElement& item, const DefaultPrecisions& defaults, std::ostream& sink,
                      std::ostream& report) {
    const std::string* artSat = item.find("artSat");
    // An artSat is right-justified in 12 columns in place of the packed identifier; disc and the
    // note column then complete columns 1 to 14.
    std::string columns1to14 = artSat != nullptr ? pad_left(*artSat, 12) : identifierField(item, report);
    columns1to14 += hasKeyOrVal(item, "disc", " ");
    columns1to14 += noteColumn(item);
    const std::string code = observationCode(item);
    // Precisions come from the element when given, else from `defaults`, and are parsed to numbers
    // first, so a non-numeric precision throws.
    const std::string date = isoToSexDate(required(item, "obsTime"),
                                          number(hasKeyOrVal(item, "precTime", defaults.precTime), "precTime"));
    const std::string& station = required(item, "stn");
    const Position position = observedPosition(item, station);
    const std::string ra = decRaToSexRa(position.ra, number(hasKeyOrVal(item, "precRA", defaults.precRA), "precRA"));
    const std::string dec =
        degDeclToSexDecl(position.dec, number(hasKeyOrVal(item, "precDec", defaults.precDec), "precDec"));
    // A missing mag becomes an empty string that the padding fills with blanks; the result is cut
    // to 5 columns.
    const std::string mag = std::string(slice(applyPaddingAndJustification(hasKeyOrVal(item, "mag", ""), 5, "D", 3).text, 0, 5));
    const std::string band = obs80Band(hasKeyOrVal(item, "band", " "));
    // The trimmed astCat is looked up in rCatCodes, and an unknown code gives a blank column; a
    // missing astCat throws.
    const std::string catalogue(
        rCatCodes.find(vantiro::text::trim(required(item, "astCat"))).value_or(" "));
    const std::string reference = fixedField(packRef(hasKeyOrVal(item, "ref", " ")), 5);

    // Nine blanks separate the declination from the magnitude.
    sink << columns1to14 << code << date << ra << dec << std::string(9, ' ') << mag << band << catalogue << reference
         << station << '\n';
    // Only an observation with pos1 gets a second line.
    if (item.find("pos1") != nullptr) {
        sink << secondOpticalLine(item, columns1to14, date, catalogue, reference, station) << '\n';
    }
}

void printRadarLine(const DataElement& item, std::ostream& sink, std::ostream& report) {
    std::string columns1to14 = identifierField(item, report);
    columns1to14 += hasKeyOrVal(item, "disc", " ");
    columns1to14 += hasKeyOrVal(item, "notes", " ");
    // Radar times always use precision 1; precTime is not consulted.
    const std::string date = isoToSexDate(required(item, "obsTime"), 1);
    // com defaults to "0", and only "0" and "1" pass; "1" writes C in the second line, "0" writes
    // S.
    const std::string_view com = hasKeyOrVal(item, "com", "0");
    if (com != "0" && com != "1") {
        throw AdesError("Illegal com " + std::string(com) + " for MPC 80-Col");
    }
    const std::string trx = fixedField(required(item, "trx"), 3);
    const std::string reference = fixedField(required(item, "ref"), 5);
    const std::string rcv = fixedField(required(item, "rcv"), 3);

    // Once the decimal column is removed, delay takes 15 columns, signed doppler 15 and frq 6;
    // absent values become blanks of the same widths.
    sink << columns1to14 << 'R' << date << impliedDecimalField(item.find("delay"), 16, 6) << signedImpliedDecimalField(item.find("doppler"), 16, 12)
         << impliedDecimalField(item.find("frq"), 7, 6) << trx << ' ' << reference << rcv << '\n';
    // The second line has rmsDelay in 14 columns and rmsDoppler in 15, then six blanks before the
    // same transmitter, reference and receiver.
    sink << columns1to14 << 'r' << date << (com == "1" ? 'C' : 'S') << impliedDecimalField(item.find("rmsDelay"), 15, 11)
         << impliedDecimalField(item.find("rmsDoppler"), 16, 12) << std::string(6, ' ') << trx << ' ' << reference << rcv
         << '\n';
}

}  // namespace ades
