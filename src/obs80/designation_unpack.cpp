// Unpacking of the packed identifier field into (permID, provID, trkSub).
//
// The three packed layouts (minor planet, comet, natural satellite) are matched by hand; the
// alternatives of each layout are tried in the order of its pattern in designation_patterns.hpp.
// The layouts exclude one another by their first five columns, so the first that matches
// decides.

#include <charconv>
#include <cstdint>

#include "obs80/designation.hpp"
#include "obs80/packing_alphabet.hpp"
#include "obs80/scan.hpp"

namespace vantiro::obs80 {
namespace {

using scan::CodePointCursor;

// The 24-byte buffer holds any std::int64_t in decimal, which is at most 19 digits plus a sign.
void append_number(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

std::string number_text(std::int64_t value) {
    std::string text;
    append_number(text, value);
    return text;
}

// Consumes one packing character and returns its value, or -1.
int read_pack_letter(CodePointCursor& cursor) noexcept {
    // On a non-packing character the cursor is left in place, so a failed read consumes nothing
    // and the caller can test the same column again.
    const int value = pack_letter_value(cursor.peek());
    if (value >= 0) {
        cursor.next();
    }
    return value;
}

// Consumes a character in the ASCII range [low, high] and returns it, or 0.
char letter_between(CodePointCursor& cursor, char low, char high) noexcept {
    // The range test and the advance are separate so that a rejected character is not consumed.
    const char32_t c = cursor.peek();
    if (!scan::is_ascii_between(c, low, high)) {
        return 0;
    }
    cursor.next();
    return static_cast<char>(c);
}

// Half-month letters A-Y without I; order letters A-Z without I.
char half_month_letter(CodePointCursor& cursor) noexcept {
    return cursor.peek() == U'I' ? 0 : letter_between(cursor, 'A', 'Y');
}

char order_letter(CodePointCursor& cursor) noexcept {
    return cursor.peek() == U'I' ? 0 : letter_between(cursor, 'A', 'Z');
}

// A zero number is reported by throwing, not by returning nullopt, so unpack_designation stops
// here instead of trying the remaining layouts.
[[noreturn]] void fail_zero(std::string_view kind, std::string_view packed) {
    throw DesignationError("Can't unpack because " + std::string(kind) + " number for " + std::string(packed) +
                    " is zero");
}

// ---- minor planets ------------------------------------------------------------------------

struct MinorPlanetNumber {
    // False for the five-blank form, in which case value stays 0 and no permanent ID is produced.
    bool present = false;
    std::int64_t value = 0;
};

// Columns 1-5: five blanks, a packing character and four digits, or "~" and four base-62 digits.
std::optional<MinorPlanetNumber> minor_planet_number(CodePointCursor& cursor) {
    // A leading blank commits to the blank form: all five columns must be blanks, and a partly
    // blank number fails the layout.
    if (cursor.peek() == U' ') {
        return scan::literal(cursor, "     ") ? std::optional(MinorPlanetNumber{}) : std::nullopt;
    }
    if (cursor.skip(U'~')) {
        const std::int64_t value = base62_value(cursor.rest().substr(0, 4));
        if (value < 0) {
            return std::nullopt;
        }
        scan::literal(cursor, cursor.rest().substr(0, 4));
        return MinorPlanetNumber{true, 620'000 + value};
    }
    // The packing character supplies the ten-thousands and the four digits the rest. For example,
    // a character of value 10 followed by "0001" gives 100001.
    const int head = read_pack_letter(cursor);
    const std::int64_t tail = head < 0 ? -1 : scan::digits(cursor, 4);
    if (tail < 0) {
        return std::nullopt;
    }
    return MinorPlanetNumber{true, head * 10'000LL + tail};
}

// "K14A00A": century letter I-K, year, half-month, cycle count in two characters, then the
// order letter or "0" (an "A/" designation).
std::optional<std::string> minor_planet_provisional(CodePointCursor cursor) {
    // The cursor is taken by value, as in the other column 6-12 readers, so each alternative
    // starts at column 6 whatever an earlier attempt consumed.
    const char century = letter_between(cursor, 'I', 'K');
    const std::int64_t year_in_century = century ? scan::digits(cursor, 2) : -1;
    if (year_in_century < 0) {
        return std::nullopt;
    }
    const char half_month = half_month_letter(cursor);
    const int cycle_high = half_month ? read_pack_letter(cursor) : -1;
    const std::int64_t cycle_low = cycle_high >= 0 ? scan::digits(cursor, 1) : -1;
    if (cycle_low < 0) {
        return std::nullopt;
    }
    // A "0" in the order position means no order letter. It is consumed here because order_letter
    // would refuse it.
    const char order = cursor.peek() == U'0' ? '0' : order_letter(cursor);
    if (order == '0') {
        cursor.next();
    }
    // The provisional form must end the text exactly, with no trailing blanks.
    if (!order || !cursor.at_end()) {
        return std::nullopt;
    }
    // With P meaning 2025 (see minor_planet_extended), K has the value 20, so "K14A00A" gives the
    // year 2014. The unpacked text is then "2014 AA", because a cycle of 0 is omitted.
    const std::int64_t year = pack_letter_value(static_cast<unsigned char>(century)) * 100LL + year_in_century;
    const std::int64_t cycle = cycle_high * 10LL + cycle_low;
    std::string prov_id;
    if (order == '0') {
        prov_id = "A/";
    }
    append_number(prov_id, year);
    prov_id += ' ';
    prov_id += half_month;
    if (order != '0') {
        prov_id += order;
    }
    if (cycle != 0) {
        append_number(prov_id, cycle);
    }
    return prov_id;
}

// "PLS4007": survey P-L or T-1 to T-3, "S", four digits.
std::optional<std::string> minor_planet_survey(CodePointCursor cursor) {
    // rest is taken before anything is consumed, so rest[0] and rest[1] still name the survey
    // characters when the unpacked text is built.
    const std::string_view rest = cursor.rest();
    const bool known = rest.starts_with("PL") || rest.starts_with("T1") || rest.starts_with("T2") ||
                       rest.starts_with("T3");
    if (!known || !scan::literal(cursor, rest.substr(0, 2)) || !scan::literal(cursor, "S")) {
        return std::nullopt;
    }
    const std::int64_t number = scan::digits(cursor, 4);
    if (number < 0 || !cursor.at_end()) {
        return std::nullopt;
    }
    // Adding 10000 and dropping the leading "1" pads to four digits. For example, 7 gives "10007"
    // and then "0007", so "PLS4007" unpacks to "4007 P-L".
    std::string prov_id = number_text(10'000 + number).substr(1);  // keeps the leading zeros
    prov_id += ' ';
    prov_id += rest[0];
    prov_id += '-';
    prov_id += rest[1];
    return prov_id;
}

// Columns 6-12 as a tracklet: up to eight letters, digits or hyphens, then blanks only.
// Gives the (possibly empty) tracklet name.
std::optional<std::string_view> minor_planet_tracklet(CodePointCursor cursor) {
    // The loop counts every acceptable character, so a run of nine fails the eight-character limit
    // instead of being cut short. An all-blank field gives an empty name.
    const std::string_view rest = cursor.rest();
    std::size_t length = 0;
    while (length < rest.size() &&
           (rest[length] == '-' || pack_letter_value(static_cast<unsigned char>(rest[length])) >= 0)) {
        ++length;
    }
    if (length > 8 || rest.substr(length).find_first_not_of(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return rest.substr(0, length);
}

// "_PA0000": "_", year letter P-Z (2025-2035), half-month letter, four base-62 digits that
// hold 25 * cycle + order - 15500.
std::optional<std::string> minor_planet_extended(CodePointCursor cursor) {
    // The trailing number is rebuilt as m = 15500 + packed, with order = m % 25 and cycle = (m -
    // order) / 25. For example, "_PA0000" gives m = 15500, order 0 and cycle 620, so it unpacks to
    // "2025 PA620", taking A as the first entry of order_letters.
    if (!cursor.skip(U'_')) {
        return std::nullopt;
    }
    const char year_letter = letter_between(cursor, 'P', 'Z');
    const char half_month = year_letter ? half_month_letter(cursor) : 0;
    const std::int64_t packed = half_month ? base62_value(cursor.rest()) : -1;
    if (packed < 0) {
        return std::nullopt;
    }
    const std::int64_t m = 15'500 + packed;
    const std::int64_t order = m % 25;
    std::string prov_id;
    append_number(prov_id, 2000 + pack_letter_value(static_cast<unsigned char>(year_letter)));
    prov_id += ' ';
    prov_id += half_month;
    prov_id += order_letters[static_cast<std::size_t>(order)];
    append_number(prov_id, (m - order) / 25);
    return prov_id;
}

// The alternatives are tried in this order because a seven-character provisional such as "K14A00A"
// would also pass as a tracklet. The zero check comes after them, so a zero number followed by
// unmatched columns returns nullopt instead of throwing.
std::optional<Designation> unpack_minor_planet(std::string_view packed) {
    CodePointCursor cursor(packed);
    const std::optional<MinorPlanetNumber> number = minor_planet_number(cursor);
    if (!number) {
        return std::nullopt;
    }
    Designation triple;
    if (auto provisional = minor_planet_provisional(cursor)) {
        triple.prov_id = std::move(provisional);
    } else if (auto survey = minor_planet_survey(cursor)) {
        triple.prov_id = std::move(survey);
    } else if (const auto tracklet = minor_planet_tracklet(cursor)) {
        // An empty tracklet leaves trk_sub unset. An all-blank record therefore yields an empty
        // triple, which unpack_designation rejects.
        if (!tracklet->empty()) {
            triple.trk_sub = std::string(*tracklet);
        }
    } else if (auto extended = minor_planet_extended(cursor)) {
        triple.prov_id = std::move(extended);
    } else {
        return std::nullopt;
    }
    if (number->present) {
        if (number->value == 0) {
            fail_zero("minor planet", packed);
        }
        triple.perm_id = number_text(number->value);
    }
    return triple;
}

// ---- comets -------------------------------------------------------------------------------

struct CometProvisional {
    // Holds the full provisional text, including any "-X" fragment suffix.
    std::string prov_id;
    // 0 when column 12 is "0" or an upper-case letter.
    char fragment = 0;  // lower-case fragment letter of column 12
};

// "J94P01b": century character, year, half-month, number in two characters, then "0", a
// second letter or a lower-case fragment letter.
std::optional<CometProvisional> comet_provisional(CodePointCursor cursor, char type) {
    // Unlike the minor-planet form, the century may be any packing character. For example,
    // "J94P01b" with type P gives 1994, half-month P, number 1 and fragment b, which unpacks to
    // "P/1994 P1-B".
    const int century = read_pack_letter(cursor);
    const std::int64_t year_in_century = century >= 0 ? scan::digits(cursor, 2) : -1;
    if (year_in_century < 0) {
        return std::nullopt;
    }
    const char half_month = half_month_letter(cursor);
    const int number_high = half_month ? read_pack_letter(cursor) : -1;
    const std::int64_t number_low = number_high >= 0 ? scan::digits(cursor, 1) : -1;
    if (number_low < 0) {
        return std::nullopt;
    }
    const char32_t last = cursor.next();
    const bool valid = last == U'0' || scan::is_ascii_upper(last) || scan::is_ascii_lower(last);
    if (!valid || !cursor.at_end()) {
        return std::nullopt;
    }
    CometProvisional result;
    result.prov_id += type;
    result.prov_id += '/';
    append_number(result.prov_id, century * 100LL + year_in_century);
    result.prov_id += ' ';
    result.prov_id += half_month;
    if (scan::is_ascii_upper(last)) {
        result.prov_id += static_cast<char>(last);
    }
    const std::int64_t number = number_high * 10LL + number_low;
    if (number != 0) {
        append_number(result.prov_id, number);
    }
    if (scan::is_ascii_lower(last)) {
        result.fragment = static_cast<char>(last);
        result.prov_id += '-';
        result.prov_id += static_cast<char>(last - 'a' + 'A');
    }
    return result;
}

// Columns 6-12: five blanks, then a blank or a small letter and a small letter.
std::optional<std::string> comet_number_fragment(CodePointCursor cursor) {
    // One letter "b" after a blank gives "B"; two letters "ab" give "AB". The column-6 character
    // may be blank but the column-7 character may not.
    if (!scan::literal(cursor, "     ")) {
        return std::nullopt;
    }
    const char32_t first = cursor.next();
    const char32_t second = cursor.next();
    if (!(first == U' ' || scan::is_ascii_lower(first)) || !scan::is_ascii_lower(second) || !cursor.at_end()) {
        return std::nullopt;
    }
    std::string letters;
    if (first != U' ') {
        letters += static_cast<char>(first - U'a' + U'A');
    }
    letters += static_cast<char>(second - U'a' + U'A');
    return letters;
}

// Columns 1-4 are either four blanks or the periodic number, and column 5 is the type letter.
std::optional<Designation> unpack_comet(std::string_view packed) {
    CodePointCursor cursor(packed);
    std::int64_t number = -1;
    if (!scan::literal(cursor, "    ")) {
        number = scan::digits(cursor, 4);
        if (number < 0) {
            return std::nullopt;
        }
    }
    const char type = scan::one_of(cursor, "APCDXI");
    if (!type) {
        return std::nullopt;
    }
    std::optional<CometProvisional> provisional = comet_provisional(cursor, type);
    std::optional<std::string> fragment;
    if (!provisional) {
        fragment = comet_number_fragment(cursor);
        // When neither the provisional nor the fragment form matches, only blanks may follow the
        // type letter.
        if (!fragment && !scan::only_blanks_left(cursor)) {
            return std::nullopt;
        }
    }
    Designation triple;
    // Fragment letters without a number are dropped here. The resulting empty triple makes
    // unpack_designation throw.
    if (number >= 0) {
        if (number == 0) {
            fail_zero("comet", packed);
        }
        // The number and type are checked only after the whole text has matched, so these errors
        // are raised only for texts of the comet layout.
        if (numbered_comet_types.find(type) == std::string_view::npos) {
            throw DesignationError("Can't unpack because comet type for " + std::string(packed) + " must be P or D");
        }
        std::string perm_id = number_text(number);
        perm_id += type;
        // The fragment can come from the provisional's lower-case letter or from columns 6-7,
        // never from both, because the second form is read only when the first fails.
        if (provisional && provisional->fragment) {
            perm_id += '-';
            perm_id += static_cast<char>(provisional->fragment - 'a' + 'A');
        } else if (fragment) {
            perm_id += '-';
            perm_id += *fragment;
        }
        triple.perm_id = std::move(perm_id);
    }
    if (provisional) {
        triple.prov_id = std::move(provisional->prov_id);
    }
    return triple;
}

// ---- natural satellites -------------------------------------------------------------------

// "G10J010": century character, year, planet letter, number in two characters, "0".
std::optional<std::string> satellite_provisional(CodePointCursor cursor) {
    // For example, "G10J010": G has the value 16, so the year is 2010, the planet is J and the
    // number is 1, which unpacks to "S/2010 J 1".
    const int century = read_pack_letter(cursor);
    const std::int64_t year_in_century = century >= 0 ? scan::digits(cursor, 2) : -1;
    const char planet = year_in_century >= 0 ? scan::one_of(cursor, "JSUN") : 0;
    const int number_high = planet ? read_pack_letter(cursor) : -1;
    const std::int64_t number_low = number_high >= 0 ? scan::digits(cursor, 1) : -1;
    if (number_low < 0 || !scan::literal(cursor, "0") || !cursor.at_end()) {
        return std::nullopt;
    }
    std::string prov_id = "S/";
    append_number(prov_id, century * 100LL + year_in_century);
    prov_id += ' ';
    prov_id += planet;
    prov_id += ' ';
    const std::int64_t number = number_high * 10LL + number_low;
    if (number != 0) {
        append_number(prov_id, number);
    }
    return prov_id;
}

// Columns 1-4 are four blanks or a planet letter with three digits, and column 5 must be "S".
std::optional<Designation> unpack_satellite(std::string_view packed) {
    CodePointCursor cursor(packed);
    char planet = 0;
    std::int64_t number = -1;
    if (!scan::literal(cursor, "    ")) {
        planet = scan::one_of(cursor, "JSUN");
        number = planet ? scan::digits(cursor, 3) : -1;
        if (number < 0) {
            return std::nullopt;
        }
    }
    if (!scan::literal(cursor, "S")) {
        return std::nullopt;
    }
    std::optional<std::string> provisional = satellite_provisional(cursor);
    if (!provisional && !scan::only_blanks_left(cursor)) {
        return std::nullopt;
    }
    Designation triple;
    if (number >= 0) {
        if (number == 0) {
            fail_zero("satellite", packed);
        }
        std::string perm_id(planet_name(planet));
        perm_id += ' ';
        append_number(perm_id, number);
        triple.perm_id = std::move(perm_id);
    }
    triple.prov_id = std::move(provisional);
    return triple;
}

}  // namespace

// The minor-planet layout is tried first, and any triple it returns, even an empty one, stops the
// search. DesignationError from a zero number or a wrong comet type propagates unchanged.
Designation unpack_designation(std::string_view packed) {
    std::optional<Designation> triple = unpack_minor_planet(packed);
    if (!triple) {
        triple = unpack_comet(packed);
    }
    if (!triple) {
        triple = unpack_satellite(packed);
    }
    // This catches texts such as all blanks, which match a layout yet give no identifier at all.
    if (!triple || (!triple->perm_id && !triple->prov_id && !triple->trk_sub)) {
        throw DesignationError("Can't unpack '" + std::string(packed) + "' because this does not match a valid packed ID");
    }
    return std::move(*triple);
}

}  // namespace vantiro::obs80
