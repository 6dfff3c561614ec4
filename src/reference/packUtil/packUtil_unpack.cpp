// Unpacking of the packed identifier field into (permID, provID, trkSub).
//
// The three packed layouts (minor planet, comet, natural satellite) are matched by hand; the
// alternatives of each layout are tried in the order of its pattern in packUtil_patterns.hpp.
// The layouts exclude one another by their first five columns, so the first that matches
// decides.

#include <charconv>
#include <cstdint>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil_designation.hpp"
#include "reference/packUtil/packUtil_letters.hpp"
#include "reference/packUtil/packUtil_scan.hpp"

namespace ades {
namespace {

using scan::CodePointCursor;

void appendNumber(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

std::string numberText(std::int64_t value) {
    std::string text;
    appendNumber(text, value);
    return text;
}

// Consumes one packing character and returns its value, or -1.
int packLetter(CodePointCursor& cursor) noexcept {
    const int value = packLetterValue(cursor.peek());
    if (value >= 0) {
        cursor.next();
    }
    return value;
}

// Consumes a character in the ASCII range [low, high] and returns it, or 0.
char letterBetween(CodePointCursor& cursor, char low, char high) noexcept {
    const char32_t c = cursor.peek();
    if (!scan::isAsciiBetween(c, low, high)) {
        return 0;
    }
    cursor.next();
    return static_cast<char>(c);
}

// Half-month letters A-Y without I; order letters A-Z without I.
char halfMonthLetter(CodePointCursor& cursor) noexcept {
    return cursor.peek() == U'I' ? 0 : letterBetween(cursor, 'A', 'Y');
}

char orderLetter(CodePointCursor& cursor) noexcept {
    return cursor.peek() == U'I' ? 0 : letterBetween(cursor, 'A', 'Z');
}

[[noreturn]] void failZero(std::string_view kind, std::string_view packed) {
    throw AdesError("Can't unpack because " + std::string(kind) + " number for " + std::string(packed) +
                    " is zero");
}

// ---- minor planets ------------------------------------------------------------------------

struct MinorPlanetNumber {
    bool present = false;
    std::int64_t value = 0;
};

// Columns 1-5: five blanks, a packing character and four digits, or "~" and four base-62 digits.
std::optional<MinorPlanetNumber> minorPlanetNumber(CodePointCursor& cursor) {
    if (cursor.peek() == U' ') {
        return scan::literal(cursor, "     ") ? std::optional(MinorPlanetNumber{}) : std::nullopt;
    }
    if (cursor.skip(U'~')) {
        const std::int64_t value = base62Value(cursor.rest().substr(0, 4));
        if (value < 0) {
            return std::nullopt;
        }
        scan::literal(cursor, cursor.rest().substr(0, 4));
        return MinorPlanetNumber{true, 620'000 + value};
    }
    const int head = packLetter(cursor);
    const std::int64_t tail = head < 0 ? -1 : scan::digits(cursor, 4);
    if (tail < 0) {
        return std::nullopt;
    }
    return MinorPlanetNumber{true, head * 10'000LL + tail};
}

// "K14A00A": century letter I-K, year, half-month, cycle count in two characters, then the
// order letter or "0" (an "A/" designation).
std::optional<std::string> minorPlanetProvisional(CodePointCursor cursor) {
    const char century = letterBetween(cursor, 'I', 'K');
    const std::int64_t yearInCentury = century ? scan::digits(cursor, 2) : -1;
    if (yearInCentury < 0) {
        return std::nullopt;
    }
    const char halfMonth = halfMonthLetter(cursor);
    const int cycleHigh = halfMonth ? packLetter(cursor) : -1;
    const std::int64_t cycleLow = cycleHigh >= 0 ? scan::digits(cursor, 1) : -1;
    if (cycleLow < 0) {
        return std::nullopt;
    }
    const char order = cursor.peek() == U'0' ? '0' : orderLetter(cursor);
    if (order == '0') {
        cursor.next();
    }
    if (!order || !cursor.at_end()) {
        return std::nullopt;
    }
    const std::int64_t year = packLetterValue(static_cast<unsigned char>(century)) * 100LL + yearInCentury;
    const std::int64_t cycle = cycleHigh * 10LL + cycleLow;
    std::string provID;
    if (order == '0') {
        provID = "A/";
    }
    appendNumber(provID, year);
    provID += ' ';
    provID += halfMonth;
    if (order != '0') {
        provID += order;
    }
    if (cycle != 0) {
        appendNumber(provID, cycle);
    }
    return provID;
}

// "PLS4007": survey P-L or T-1 to T-3, "S", four digits.
std::optional<std::string> minorPlanetSurvey(CodePointCursor cursor) {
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
    std::string provID = numberText(10'000 + number).substr(1);  // keeps the leading zeros
    provID += ' ';
    provID += rest[0];
    provID += '-';
    provID += rest[1];
    return provID;
}

// Columns 6-12 as a tracklet: up to eight letters, digits or hyphens, then blanks only.
// Gives the (possibly empty) tracklet name.
std::optional<std::string_view> minorPlanetTracklet(CodePointCursor cursor) {
    const std::string_view rest = cursor.rest();
    std::size_t length = 0;
    while (length < rest.size() &&
           (rest[length] == '-' || packLetterValue(static_cast<unsigned char>(rest[length])) >= 0)) {
        ++length;
    }
    if (length > 8 || rest.substr(length).find_first_not_of(' ') != std::string_view::npos) {
        return std::nullopt;
    }
    return rest.substr(0, length);
}

// "_PA0000": "_", year letter P-Z (2025-2035), half-month letter, four base-62 digits that
// hold 25 * cycle + order - 15500.
std::optional<std::string> minorPlanetExtended(CodePointCursor cursor) {
    if (!cursor.skip(U'_')) {
        return std::nullopt;
    }
    const char yearLetter = letterBetween(cursor, 'P', 'Z');
    const char halfMonth = yearLetter ? halfMonthLetter(cursor) : 0;
    const std::int64_t packed = halfMonth ? base62Value(cursor.rest()) : -1;
    if (packed < 0) {
        return std::nullopt;
    }
    const std::int64_t m = 15'500 + packed;
    const std::int64_t order = m % 25;
    std::string provID;
    appendNumber(provID, 2000 + packLetterValue(static_cast<unsigned char>(yearLetter)));
    provID += ' ';
    provID += halfMonth;
    provID += orderLetters[static_cast<std::size_t>(order)];
    appendNumber(provID, (m - order) / 25);
    return provID;
}

std::optional<IdentifierTriple> unpackMinorPlanet(std::string_view packed) {
    CodePointCursor cursor(packed);
    const std::optional<MinorPlanetNumber> number = minorPlanetNumber(cursor);
    if (!number) {
        return std::nullopt;
    }
    IdentifierTriple triple;
    if (auto provisional = minorPlanetProvisional(cursor)) {
        triple.provID = std::move(provisional);
    } else if (auto survey = minorPlanetSurvey(cursor)) {
        triple.provID = std::move(survey);
    } else if (const auto tracklet = minorPlanetTracklet(cursor)) {
        if (!tracklet->empty()) {
            triple.trkSub = std::string(*tracklet);
        }
    } else if (auto extended = minorPlanetExtended(cursor)) {
        triple.provID = std::move(extended);
    } else {
        return std::nullopt;
    }
    if (number->present) {
        if (number->value == 0) {
            failZero("minor planet", packed);
        }
        triple.permID = numberText(number->value);
    }
    return triple;
}

// ---- comets -------------------------------------------------------------------------------

struct CometProvisional {
    std::string provID;
    char fragment = 0;  // lower-case fragment letter of column 12
};

// "J94P01b": century character, year, half-month, number in two characters, then "0", a
// second letter or a lower-case fragment letter.
std::optional<CometProvisional> cometProvisional(CodePointCursor cursor, char type) {
    const int century = packLetter(cursor);
    const std::int64_t yearInCentury = century >= 0 ? scan::digits(cursor, 2) : -1;
    if (yearInCentury < 0) {
        return std::nullopt;
    }
    const char halfMonth = halfMonthLetter(cursor);
    const int numberHigh = halfMonth ? packLetter(cursor) : -1;
    const std::int64_t numberLow = numberHigh >= 0 ? scan::digits(cursor, 1) : -1;
    if (numberLow < 0) {
        return std::nullopt;
    }
    const char32_t last = cursor.next();
    const bool valid = last == U'0' || scan::isAsciiUpper(last) || scan::isAsciiLower(last);
    if (!valid || !cursor.at_end()) {
        return std::nullopt;
    }
    CometProvisional result;
    result.provID += type;
    result.provID += '/';
    appendNumber(result.provID, century * 100LL + yearInCentury);
    result.provID += ' ';
    result.provID += halfMonth;
    if (scan::isAsciiUpper(last)) {
        result.provID += static_cast<char>(last);
    }
    const std::int64_t number = numberHigh * 10LL + numberLow;
    if (number != 0) {
        appendNumber(result.provID, number);
    }
    if (scan::isAsciiLower(last)) {
        result.fragment = static_cast<char>(last);
        result.provID += '-';
        result.provID += static_cast<char>(last - 'a' + 'A');
    }
    return result;
}

// Columns 6-12: five blanks, then a blank or a small letter and a small letter.
std::optional<std::string> cometNumberFragment(CodePointCursor cursor) {
    if (!scan::literal(cursor, "     ")) {
        return std::nullopt;
    }
    const char32_t first = cursor.next();
    const char32_t second = cursor.next();
    if (!(first == U' ' || scan::isAsciiLower(first)) || !scan::isAsciiLower(second) || !cursor.at_end()) {
        return std::nullopt;
    }
    std::string letters;
    if (first != U' ') {
        letters += static_cast<char>(first - U'a' + U'A');
    }
    letters += static_cast<char>(second - U'a' + U'A');
    return letters;
}

std::optional<IdentifierTriple> unpackComet(std::string_view packed) {
    CodePointCursor cursor(packed);
    std::int64_t number = -1;
    if (!scan::literal(cursor, "    ")) {
        number = scan::digits(cursor, 4);
        if (number < 0) {
            return std::nullopt;
        }
    }
    const char type = scan::oneOf(cursor, "APCDXI");
    if (!type) {
        return std::nullopt;
    }
    std::optional<CometProvisional> provisional = cometProvisional(cursor, type);
    std::optional<std::string> fragment;
    if (!provisional) {
        fragment = cometNumberFragment(cursor);
        if (!fragment && !scan::onlyBlanksLeft(cursor)) {
            return std::nullopt;
        }
    }
    IdentifierTriple triple;
    if (number >= 0) {
        if (number == 0) {
            failZero("comet", packed);
        }
        if (type != 'P' && type != 'D') {
            throw AdesError("Can't unpack because comet type for " + std::string(packed) + " must be P or D");
        }
        std::string permID = numberText(number);
        permID += type;
        if (provisional && provisional->fragment) {
            permID += '-';
            permID += static_cast<char>(provisional->fragment - 'a' + 'A');
        } else if (fragment) {
            permID += '-';
            permID += *fragment;
        }
        triple.permID = std::move(permID);
    }
    if (provisional) {
        triple.provID = std::move(provisional->provID);
    }
    return triple;
}

// ---- natural satellites -------------------------------------------------------------------

// "G10J010": century character, year, planet letter, number in two characters, "0".
std::optional<std::string> satelliteProvisional(CodePointCursor cursor) {
    const int century = packLetter(cursor);
    const std::int64_t yearInCentury = century >= 0 ? scan::digits(cursor, 2) : -1;
    const char planet = yearInCentury >= 0 ? scan::oneOf(cursor, "JSUN") : 0;
    const int numberHigh = planet ? packLetter(cursor) : -1;
    const std::int64_t numberLow = numberHigh >= 0 ? scan::digits(cursor, 1) : -1;
    if (numberLow < 0 || !scan::literal(cursor, "0") || !cursor.at_end()) {
        return std::nullopt;
    }
    std::string provID = "S/";
    appendNumber(provID, century * 100LL + yearInCentury);
    provID += ' ';
    provID += planet;
    provID += ' ';
    const std::int64_t number = numberHigh * 10LL + numberLow;
    if (number != 0) {
        appendNumber(provID, number);
    }
    return provID;
}

std::optional<IdentifierTriple> unpackSatellite(std::string_view packed) {
    CodePointCursor cursor(packed);
    char planet = 0;
    std::int64_t number = -1;
    if (!scan::literal(cursor, "    ")) {
        planet = scan::oneOf(cursor, "JSUN");
        number = planet ? scan::digits(cursor, 3) : -1;
        if (number < 0) {
            return std::nullopt;
        }
    }
    if (!scan::literal(cursor, "S")) {
        return std::nullopt;
    }
    std::optional<std::string> provisional = satelliteProvisional(cursor);
    if (!provisional && !scan::onlyBlanksLeft(cursor)) {
        return std::nullopt;
    }
    IdentifierTriple triple;
    if (number >= 0) {
        if (number == 0) {
            failZero("satellite", packed);
        }
        std::string permID(planetName(planet));
        permID += ' ';
        appendNumber(permID, number);
        triple.permID = std::move(permID);
    }
    triple.provID = std::move(provisional);
    return triple;
}

}  // namespace

IdentifierTriple unpackPackedID(std::string_view packed) {
    std::optional<IdentifierTriple> triple = unpackMinorPlanet(packed);
    if (!triple) {
        triple = unpackComet(packed);
    }
    if (!triple) {
        triple = unpackSatellite(packed);
    }
    if (!triple || (!triple->permID && !triple->provID && !triple->trkSub)) {
        throw AdesError("Can't unpack '" + std::string(packed) + "' because this does not match a valid packed ID");
    }
    return std::move(*triple);
}

}  // namespace ades
