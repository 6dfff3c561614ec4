// Packing of (permID, provID, trkSub) into the 12-character identifier field.
//
// Each unpacked form is matched by hand in the order of its pattern in designation_patterns.hpp;
// the forms of one part exclude one another, so the first that matches decides.

#include <array>
#include <cstdint>

#include "obs80/designation.hpp"
#include "obs80/packing_alphabet.hpp"
#include "obs80/scan.hpp"

namespace vantiro::obs80 {
namespace {

using scan::CodePointCursor;

// What a packed part stands for; a permID and a provID packed together must have the same kind.
enum class Kind { MinorPlanet, Comet, Fragment, Satellite };

// The provisional text is eight characters whose first one belongs in column 5, so a number (five)
// plus the other seven fill twelve columns.
struct PackedPart {
    std::string text;      // five characters for a number, eight for a provisional designation
    Kind kind = Kind::MinorPlanet;
    std::string fragment;  // fragment letters, upper case, for Kind::Fragment
};

// This equals 620000 + 62^4 - 1, the largest number the "~" form with four base-62 digits reaches.
constexpr std::int64_t largest_minor_planet_number = 15'396'335;
constexpr std::int64_t largest_extended_cycle = 591'673;
constexpr std::int64_t first_extended_cycle = 620;

// `value` as `width` ASCII digits with leading zeros (value < 10^width).
void append_digits(std::string& out, std::int64_t value, int width) {
    // Example: value 7 with width 4 gives "0007"; a value of 0 leaves all zeros.
    std::string digits(static_cast<std::size_t>(width), '0');
    for (auto position = digits.rbegin(); position != digits.rend() && value > 0; ++position) {
        *position = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

char upper_letter(CodePointCursor& cursor) noexcept {
    // A capital is consumed only when one is there; otherwise 0 is returned and the cursor does
    // not move, so the call can be chained with &&.
    const char32_t c = cursor.peek();
    if (!scan::is_ascii_upper(c)) {
        return 0;
    }
    cursor.next();
    return static_cast<char>(c);
}

char to_lower(char c) { return static_cast<char>(c - 'A' + 'a'); }

std::string cant_pack(std::string_view why, std::string_view designation, std::string_view what) {
    return "Can't pack because " + std::string(why) + " for " + std::string(designation) + " is " +
           std::string(what);
}

// ---- permID -------------------------------------------------------------------------------

PackedPart pack_minor_planet_number(std::string_view perm_id, std::int64_t n) {
    if (n < 1 || n > largest_minor_planet_number) {
        throw DesignationError("Can't pack permID " + std::string(perm_id) + " because it is not in range 1-15396335");
    }
    PackedPart part;
    // Below 620000 the ten-thousands become one packed letter followed by four digits, as in
    // 123456 → pack_letter(12) then "3456"; from 620000 on, "~" is followed by the base-62 digits
    // of n - 620000.
    if (n < 620'000) {
        part.text += pack_letter(n / 10'000);
        append_digits(part.text, n % 10'000, 4);
    } else {
        part.text = '~' + radix62_digits(n - 620'000);
    }
    return part;
}

PackedPart pack_comet_number(std::string_view perm_id, std::int64_t n, char type) {
    // Comet numbers run from 1 to 9999, written as four digits and then the type: "1P" gives
    // "0001P".
    if (n > 9999) {
        throw DesignationError(cant_pack("comet number", perm_id, "too large"));
    }
    if (n == 0) {
        throw DesignationError(cant_pack("comet number", perm_id, "zero"));
    }
    PackedPart part;
    append_digits(part.text, n, 4);
    part.text += type;
    part.kind = Kind::Comet;
    return part;
}

// Digits followed by P, D or I (an interstellar object), optionally with "-" and one or two fragment letters.
std::optional<PackedPart> pack_comet_perm_iD(std::string_view perm_id) {
    CodePointCursor cursor(perm_id);
    const scan::DigitRun number = scan::digit_run(cursor);
    // A type letter is read only after at least one digit.
    const char type = number.length > 0 ? scan::one_of(cursor, numbered_comet_types) : 0;
    if (!type) {
        return std::nullopt;
    }
    std::string fragment;
    if (cursor.skip(U'-')) {
        // At most two capital letters are read after "-"; a "-" with no letter, or a third letter
        // left unread, makes the form fail.
        while (fragment.size() < 2 && scan::is_ascii_upper(cursor.peek())) {
            fragment += upper_letter(cursor);
        }
        if (fragment.empty()) {
            return std::nullopt;
        }
    }
    if (!cursor.at_end()) {
        return std::nullopt;
    }
    PackedPart part = pack_comet_number(perm_id, number.value, type);
    if (!fragment.empty()) {
        part.kind = Kind::Fragment;
        part.fragment = std::move(fragment);
    }
    return part;
}

// "Jupiter 1": a planet name, one blank, the satellite number.
std::optional<PackedPart> pack_satellite_perm_iD(std::string_view perm_id) {
    // Each planet name is tried from a fresh cursor; the first name followed by a blank decides,
    // and a bad number then ends the search.
    for (const PlanetName& planet : planet_names) {
        CodePointCursor cursor(perm_id);
        if (!scan::literal(cursor, planet.name) || !cursor.skip(U' ')) {
            continue;
        }
        const scan::DigitRun number = scan::digit_run(cursor);
        if (number.length == 0 || !cursor.at_end()) {
            return std::nullopt;
        }
        if (number.value > 999) {
            throw DesignationError(cant_pack("satellite number", perm_id, "too large"));
        }
        if (number.value == 0) {
            throw DesignationError(cant_pack("satellite number", perm_id, "zero"));
        }
        PackedPart part;
        part.text += planet.letter;
        // Example: "Jupiter 13" gives "J013S".
        append_digits(part.text, number.value, 3);
        part.text += 'S';
        part.kind = Kind::Satellite;
        return part;
    }
    return std::nullopt;
}

// "(45) 1" or "(2001 AB12) 1": a satellite of an asteroid.
bool is_asteroid_satellite(std::string_view perm_id) {
    CodePointCursor cursor(perm_id);
    if (!cursor.skip(U'(')) {
        return false;
    }
    // The copy lets the provisional form be retried from just after "(" when the number form
    // fails.
    const CodePointCursor after_parenthesis = cursor;
    if (scan::digit_run(cursor).length == 0 || !cursor.skip(U')')) {
        cursor = after_parenthesis;
        const bool provisional = scan::digits(cursor, 4) >= 0 && cursor.skip(U' ') && upper_letter(cursor) &&
                                 upper_letter(cursor) && scan::digit_run(cursor).length > 0 && cursor.skip(U')');
        if (!provisional) {
            return false;
        }
    }
    return cursor.skip(U' ') && scan::digit_run(cursor).length > 0 && cursor.at_end();
}

PackedPart pack_perm_iD(std::string_view perm_id) {
    CodePointCursor cursor(perm_id);
    const scan::DigitRun number = scan::digit_run(cursor);
    // A text of digits only is a numbered minor planet.
    if (number.length > 0 && cursor.at_end()) {
        return pack_minor_planet_number(perm_id, number.value);
    }
    if (auto comet = pack_comet_perm_iD(perm_id)) {
        return std::move(*comet);
    }
    if (auto satellite = pack_satellite_perm_iD(perm_id)) {
        return std::move(*satellite);
    }
    // Asteroid satellites are recognised only to give a clearer message; they are never packed.
    if (is_asteroid_satellite(perm_id)) {
        throw DesignationError("Can't pack satellites of asteroids: " + std::string(perm_id));
    }
    throw DesignationError("invalid permID " + std::string(perm_id));
}

// ---- provID -------------------------------------------------------------------------------

void require_packable_century(std::int64_t century, std::string_view prov_id) {
    // Values above 61 are refused before pack_letter is called.
    if (century > 61) {
        throw DesignationError(cant_pack("year", prov_id, "too large"));
    }
}

// "2014 AA", "1997 BA6", "2025 AA620".
std::optional<PackedPart> pack_minor_planet_prov_iD(std::string_view prov_id) {
    CodePointCursor cursor(prov_id);
    const std::int64_t century = scan::digits(cursor, 2);
    const std::int64_t year_in_century = century >= 0 ? scan::digits(cursor, 2) : -1;
    if (year_in_century < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const char half_month = scan::one_of(cursor, "ABCDEFGHJKLMNOPQRSTUVWXY");
    const char order = half_month ? scan::one_of(cursor, order_letters) : 0;
    const scan::DigitRun cycle = scan::digit_run(cursor);
    if (!order || !cursor.at_end()) {
        return std::nullopt;
    }
    // Centuries 18 to 61 are accepted, that is years 1800 to 6199.
    if (century < 18 || century > 61) {
        throw DesignationError(cant_pack("minor planet year", prov_id, "invalid"));
    }
    PackedPart part;
    part.text += ' ';
    // Cycles below first_extended_cycle use the compact form: blank, century letter, two-digit
    // year, half-month, the cycle as pack_letter(tens) and a units digit, then the order letter.
    if (cycle.value < first_extended_cycle) {
        part.text += pack_letter(century);
        append_digits(part.text, year_in_century, 2);
        part.text += half_month;
        part.text += pack_letter(cycle.value / 10);
        part.text += static_cast<char>('0' + cycle.value % 10);
        part.text += order;
        return part;
    }
    const int order_value = order_letter_value(static_cast<unsigned char>(order));
    if (cycle.value > largest_extended_cycle ||
        (cycle.value == largest_extended_cycle && order_value > order_letter_value(U'L'))) {
        throw DesignationError(cant_pack("number", prov_id, "too big"));
    }
    // In the extended form the two-digit year becomes a single packed letter, so years from 62 to
    // 99 within a century are refused.
    require_packable_century(year_in_century, prov_id);
    part.text += '_';
    part.text += pack_letter(year_in_century);
    part.text += half_month;
    // 15500 is 25 × 620, so counting starts at first_extended_cycle, with 25 order letters for
    // each cycle.
    part.text += radix62_digits(25 * cycle.value + order_value - 15'500);
    return part;
}

// "4007 P-L", "4568 T-1".
std::optional<PackedPart> pack_survey_prov_iD(std::string_view prov_id) {
    CodePointCursor cursor(prov_id);
    const std::int64_t number = scan::digits(cursor, 4);
    if (number < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const std::string_view survey = cursor.rest();
    // Example: "4007 P-L" gives " PLS4007" and "4568 T-1" gives " T1S4568".
    if (survey != "P-L" && survey != "T-1" && survey != "T-2" && survey != "T-3") {
        return std::nullopt;
    }
    PackedPart part;
    part.text += ' ';
    part.text += survey.front();
    part.text += survey.back();
    part.text += 'S';
    append_digits(part.text, number, 4);
    return part;
}

// The year, half-month letter and number shared by comet and satellite provisional forms.
void append_century_year(std::string& out, std::int64_t year, std::string_view prov_id) {
    // The century is packed as a letter, followed by the year within it as two digits.
    require_packable_century(year / 100, prov_id);
    out += pack_letter(year / 100);
    append_digits(out, year % 100, 2);
}

void require_packable_number(std::int64_t number, std::string_view prov_id) {
    // Refuses numbers of 620 or more, whose tens would exceed 61.
    if (number / 10 > 61) {
        throw DesignationError(cant_pack("number", prov_id, "too big"));
    }
}

// "C/1995 A1", "P/1998 QP54", "I/2017 U1" (an interstellar object), and fragments "P/1994 P1-B".
std::optional<PackedPart> pack_comet_prov_iD(std::string_view prov_id, bool fragment_form) {
    CodePointCursor cursor(prov_id);
    // The fragment form does not accept the types A and I.
    const char type = scan::one_of(cursor, fragment_form ? "CDPX" : "ACDPXI");
    const std::int64_t year = type && cursor.skip(U'/') ? scan::digits(cursor, 4) : -1;
    if (year < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const char half_month = upper_letter(cursor);
    // A second letter is read only outside the fragment form, as in "P/1998 QP54": half-month Q,
    // second letter P, which goes last; without one the last column is "0".
    const char second_letter = half_month && !fragment_form ? upper_letter(cursor) : 0;
    const scan::DigitRun number = scan::digit_run(cursor);
    char fragment = 0;
    if (fragment_form && cursor.skip(U'-')) {
        fragment = upper_letter(cursor);
    }
    if (!half_month || (fragment_form && !fragment) || !cursor.at_end()) {
        return std::nullopt;
    }
    require_packable_number(number.value, prov_id);
    PackedPart part;
    part.text += type;
    append_century_year(part.text, year, prov_id);
    part.text += half_month;
    part.text += pack_letter(number.value / 10);
    part.text += pack_letter(number.value % 10);
    if (fragment_form) {
        // The fragment letter is written in lower case in the last column: "P/1994 P1-B" ends in
        // "b".
        part.text += to_lower(fragment);
        part.kind = Kind::Fragment;
        part.fragment = std::string(1, fragment);
    } else {
        part.text += second_letter ? second_letter : '0';
        // Type A counts as a minor planet, so it can pair only with a numbered minor planet.
        part.kind = type == 'A' ? Kind::MinorPlanet : Kind::Comet;
    }
    return part;
}

// "S/2010 J 111".
std::optional<PackedPart> pack_satellite_prov_iD(std::string_view prov_id) {
    CodePointCursor cursor(prov_id);
    const std::int64_t year = scan::literal(cursor, "S/") ? scan::digits(cursor, 4) : -1;
    const char planet = year >= 0 && cursor.skip(U' ') ? scan::one_of(cursor, "JSUN") : 0;
    // Example: "S/2010 J 111" becomes "S", the century letter, "10", "J", pack_letter(11), "1" and
    // "0".
    const scan::DigitRun number = planet && cursor.skip(U' ') ? scan::digit_run(cursor) : scan::DigitRun{};
    if (number.length == 0 || !cursor.at_end()) {
        return std::nullopt;
    }
    require_packable_number(number.value, prov_id);
    if (number.value == 0) {
        throw DesignationError(cant_pack("number", prov_id, "zero"));
    }
    PackedPart part;
    part.text += 'S';
    append_century_year(part.text, year, prov_id);
    part.text += planet;
    part.text += pack_letter(number.value / 10);
    part.text += static_cast<char>('0' + number.value % 10);
    part.text += '0';
    part.kind = Kind::Satellite;
    return part;
}

// The forms are tried in this order, and the first one that matches decides.
PackedPart pack_prov_iD(std::string_view prov_id) {
    if (auto part = pack_minor_planet_prov_iD(prov_id)) {
        return std::move(*part);
    }
    if (auto part = pack_survey_prov_iD(prov_id)) {
        return std::move(*part);
    }
    if (auto part = pack_comet_prov_iD(prov_id, false)) {
        return std::move(*part);
    }
    if (auto part = pack_comet_prov_iD(prov_id, true)) {
        return std::move(*part);
    }
    if (auto part = pack_satellite_prov_iD(prov_id)) {
        return std::move(*part);
    }
    throw DesignationError("invalid provID " + std::string(prov_id));
}

// ---- trkSub -------------------------------------------------------------------------------

bool is_trk_sub(std::string_view trk_sub) {
    // Up to eight ASCII letters, digits or "-"; an empty text passes here and is refused after
    // that.
    return trk_sub.size() <= 8 && trk_sub.find_first_not_of("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                         "abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

// The trkSub as it goes into columns 6-12, or nullopt when it cannot be used.
std::optional<std::string_view> usable_trk_sub(std::string_view trk_sub, std::ostream& warnings) {
    if (!is_trk_sub(trk_sub)) {
        return std::nullopt;
    }
    // Columns 6-12 hold seven characters, so an eight-character trkSub loses its first one.
    if (trk_sub.size() == 8) {
        warnings << "Warning: trkSub " << trk_sub << " is too long for obs80, removing the first character\n";
        trk_sub.remove_prefix(1);
    }
    if (trk_sub.empty()) {
        return std::nullopt;
    }
    return trk_sub;
}

std::string pad_to_12(std::string text) {
    // Pads with blanks to twelve characters, or cuts a longer text down to twelve.
    text.resize(12, ' ');
    return text;
}

}  // namespace

// Example of the output: ('1', 'P/1994 P1-A', absent).
std::string printed_designation(std::span<const std::optional<std::string>> parts) {
    std::string printed = "(";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            printed += ", ";
        }
        printed += parts[i] ? "'" + *parts[i] + "'" : std::string("absent");
    }
    printed += ')';
    return printed;
}

std::string pack_designation(const Designation& designation, std::ostream& warnings) {
    const std::optional<std::string>& perm_id = designation.perm_id;
    const std::optional<std::string>& prov_id = designation.prov_id;
    const std::optional<std::string>& trk_sub = designation.trk_sub;
    // The printed triple is built only when an error message needs it.
    const auto printed = [&] {
        const std::array<std::optional<std::string>, 3> parts{perm_id, prov_id, trk_sub};
        return printed_designation(parts);
    };
    const std::optional<PackedPart> number = perm_id ? std::optional(pack_perm_iD(*perm_id)) : std::nullopt;
    const std::optional<PackedPart> provisional = prov_id ? std::optional(pack_prov_iD(*prov_id)) : std::nullopt;
    std::optional<std::string_view> tracklet;
    // A trkSub is ignored when a permID is packed; one that cannot be used is dropped silently
    // when a provID is there.
    if (trk_sub && !number) {
        tracklet = usable_trk_sub(*trk_sub, warnings);
        if (!tracklet && !provisional) {
            throw DesignationError("invalid trkSub " + *trk_sub);
        }
    }

    if (number && provisional) {
        // A comet's type letter sits in column 5 for both parts, so it must be the same.
        const bool shares_type_letter = number->kind == Kind::Comet || number->kind == Kind::Fragment;
        // The kinds must agree; for comets and fragments the type after the number must also be
        // the provisional's first character.
        if (number->kind != provisional->kind ||
            (shares_type_letter && number->text.back() != provisional->text.front())) {
            throw DesignationError("Can't pack " + printed() + " because provID and permID types don't match");
        }
        if (number->kind == Kind::Fragment && number->fragment != provisional->fragment) {
            throw DesignationError("Can't pack " + printed() + " because provID and permID fragments don't match");
        }
        // The five number characters plus the provisional's seven after column 5 make the twelve
        // columns.
        return number->text + provisional->text.substr(1);
    }
    if (number) {
        std::string field = pad_to_12(number->text);
        // The fragment letters go in lower case into the last columns: permID "73P-B" puts "b" in
        // column 12.
        if (number->kind == Kind::Fragment) {
            const std::size_t start = field.size() - number->fragment.size();
            for (std::size_t i = 0; i < number->fragment.size(); ++i) {
                field[start + i] = to_lower(number->fragment[i]);
            }
        }
        return field;
    }
    if (provisional) {
        // Four blanks, then the eight characters starting at column 5.
        return "    " + provisional->text;
    }
    if (tracklet) {
        // Five blanks, then the trkSub from column 6.
        return pad_to_12("     " + std::string(*tracklet));
    }
    // Reached when no part is present, or only a trkSub that cannot be used.
    throw DesignationError("Can't pack " + printed());
}

}  // namespace vantiro::obs80
