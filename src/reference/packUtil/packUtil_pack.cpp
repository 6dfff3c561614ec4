// Packing of (permID, provID, trkSub) into the 12-character identifier field.
//
// Each unpacked form is matched by hand in the order of its pattern in packUtil_patterns.hpp;
// the forms of one part exclude one another, so the first that matches decides.

#include <cstdint>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil_designation.hpp"
#include "reference/packUtil/packUtil_letters.hpp"
#include "reference/packUtil/packUtil_scan.hpp"

namespace ades {
namespace {

using scan::CodePointCursor;

// How a packed part reads. packParts compares kinds so that a permID and a provID of different
// kinds are refused.
enum class Kind { MinorPlanet, Comet, Fragment, Satellite };

// One packed permID or provID. A provID's text begins with the character of column 5 (a blank, or
// a comet's type letter), which packParts drops when a permID fills that column.
struct PackedPart {
    std::string text;      // five characters for a number, eight for a provisional designation
    Kind kind = Kind::MinorPlanet;
    std::string fragment;  // fragment letters, upper case, for Kind::Fragment
};

// 620000 plus 62^4 - 1 (14776335): the last number that the "~" form with four base-62 digits can
// hold.
constexpr std::int64_t largestMinorPlanetNumber = 15'396'335;
// From cycle 620 on, cycles go into the extended "_" form. This is the last cycle accepted there,
// and at this cycle only order letters up to L are accepted.
constexpr std::int64_t largestExtendedCycle = 591'673;
constexpr std::int64_t firstExtendedCycle = 620;

// `value` must lie in 0-61, the positions of the packing alphabet.
char packLetter(std::int64_t value) {
    return packLetters[static_cast<std::size_t>(value)];
}

// `value` as `width` ASCII digits with leading zeros (value < 10^width).
void appendDigits(std::string& out, std::int64_t value, int width) {
    // Fills from the right: 42 with width 4 gives "0042".
    std::string digits(static_cast<std::size_t>(width), '0');
    for (auto position = digits.rbegin(); position != digits.rend() && value > 0; ++position) {
        *position = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out += digits;
}

// Returns 0 without moving the cursor when the next character is not A-Z, so callers can test the
// result as a truth value.
char upperLetter(CodePointCursor& cursor) noexcept {
    const char32_t c = cursor.peek();
    if (!scan::isAsciiUpper(c)) {
        return 0;
    }
    cursor.next();
    return static_cast<char>(c);
}

// Meaningful only for A-Z.
char toLower(char c) { return static_cast<char>(c - 'A' + 'a'); }

// ("comet number", "12345P", "too large") reads "Can't pack because comet number for 12345P is too
// large".
std::string cantPack(std::string_view why, std::string_view designation, std::string_view what) {
    return "Can't pack because " + std::string(why) + " for " + std::string(designation) + " is " +
           std::string(what);
}

// ---- permID -------------------------------------------------------------------------------

PackedPart packMinorPlanetNumber(std::string_view permID, std::int64_t n) {
    if (n < 1 || n > largestMinorPlanetNumber) {
        throw AdesError("Can't pack permID " + std::string(permID) + " because it is not in range 1-15396335");
    }
    PackedPart part;
    // Below 620000 the ten-thousands become one packing letter: 123456 gives letter 12 ("C") and
    // "3456", so "C3456". From 620000 on, the excess is written in base 62 after "~", so 620000
    // packs as radix62_4(0).
    if (n < 620'000) {
        part.text += packLetter(n / 10'000);
        appendDigits(part.text, n % 10'000, 4);
    } else {
        part.text = radix62_4(n - 620'000);
    }
    return part;
}

PackedPart packCometNumber(std::string_view permID, std::int64_t n, char type) {
    // Four digits and the type letter: "73P" gives "0073P".
    if (n > 9999) {
        throw AdesError(cantPack("comet number", permID, "too large"));
    }
    if (n == 0) {
        throw AdesError(cantPack("comet number", permID, "zero"));
    }
    PackedPart part;
    appendDigits(part.text, n, 4);
    part.text += type;
    part.kind = Kind::Comet;
    return part;
}

// Digits followed by P, D or I, optionally with "-" and one or two fragment letters.
std::optional<PackedPart> packCometPermID(std::string_view permID) {
    // Returns nullopt whenever the text lacks this shape, so that packPermID tries the next form.
    // It throws only for a matching shape whose number is zero or above 9999.
    CodePointCursor cursor(permID);
    const scan::DigitRun number = scan::digitRun(cursor);
    // The type letter is looked for only after at least one digit.
    const char type = number.length > 0 ? scan::oneOf(cursor, "PDI") : 0;
    if (!type) {
        return std::nullopt;
    }
    std::string fragment;
    if (cursor.skip(U'-')) {
        // At most two fragment letters are read. A third one leaves the cursor short of the end,
        // and the form is rejected.
        while (fragment.size() < 2 && scan::isAsciiUpper(cursor.peek())) {
            fragment += upperLetter(cursor);
        }
        // A hyphen with no letter after it is not this form.
        if (fragment.empty()) {
            return std::nullopt;
        }
    }
    if (!cursor.at_end()) {
        return std::nullopt;
    }
    PackedPart part = packCometNumber(permID, number.value, type);
    if (!fragment.empty()) {
        part.kind = Kind::Fragment;
        part.fragment = std::move(fragment);
    }
    return part;
}

// "Jupiter 1": a planet name, one blank, the satellite number.
std::optional<PackedPart> packSatellitePermID(std::string_view permID) {
    // A planet name that does not match moves on to the next name. Once a name and its blank
    // match, a bad number ends the search. "Jupiter 1" gives the planet's letter, "001" and "S".
    for (const PlanetName& planet : planetNameDict) {
        CodePointCursor cursor(permID);
        if (!scan::literal(cursor, planet.name) || !cursor.skip(U' ')) {
            continue;
        }
        const scan::DigitRun number = scan::digitRun(cursor);
        if (number.length == 0 || !cursor.at_end()) {
            return std::nullopt;
        }
        if (number.value > 999) {
            throw AdesError(cantPack("satellite number", permID, "too large"));
        }
        if (number.value == 0) {
            throw AdesError(cantPack("satellite number", permID, "zero"));
        }
        PackedPart part;
        part.text += planet.letter;
        appendDigits(part.text, number.value, 3);
        part.text += 'S';
        part.kind = Kind::Satellite;
        return part;
    }
    return std::nullopt;
}

// "(45) 1" or "(2001 AB12) 1": a satellite of an asteroid.
bool isAsteroidSatellite(std::string_view permID) {
    // Recognized only to give a clearer message; such satellites are never packed.
    CodePointCursor cursor(permID);
    if (!cursor.skip(U'(')) {
        return false;
    }
    const CodePointCursor afterParenthesis = cursor;
    if (scan::digitRun(cursor).length == 0 || !cursor.skip(U')')) {
        // Rewinds to just after "(" to try the provisional form: four digits, a blank, two
        // capitals and digits.
        cursor = afterParenthesis;
        const bool provisional = scan::digits(cursor, 4) >= 0 && cursor.skip(U' ') && upperLetter(cursor) &&
                                 upperLetter(cursor) && scan::digitRun(cursor).length > 0 && cursor.skip(U')');
        if (!provisional) {
            return false;
        }
    }
    return cursor.skip(U' ') && scan::digitRun(cursor).length > 0 && cursor.at_end();
}

PackedPart packPermID(std::string_view permID) {
    // Forms are tried in order: a bare number, a comet, a planet's satellite. An asteroid
    // satellite and anything else are refused.
    CodePointCursor cursor(permID);
    const scan::DigitRun number = scan::digitRun(cursor);
    if (number.length > 0 && cursor.at_end()) {
        return packMinorPlanetNumber(permID, number.value);
    }
    if (auto comet = packCometPermID(permID)) {
        return std::move(*comet);
    }
    if (auto satellite = packSatellitePermID(permID)) {
        return std::move(*satellite);
    }
    if (isAsteroidSatellite(permID)) {
        throw AdesError("Can't pack satellites of asteroids: " + std::string(permID));
    }
    throw AdesError("invalid permID " + std::string(permID));
}

// ---- provID -------------------------------------------------------------------------------

void requirePackableCentury(std::int64_t century, std::string_view provID) {
    // Above 61 the value cannot be written as one packing letter.
    if (century > 61) {
        throw AdesError(cantPack("year", provID, "too large"));
    }
}

// "2014 AA", "1997 BA6", "2025 AA620".
std::optional<PackedPart> packMinorPlanetProvID(std::string_view provID) {
    CodePointCursor cursor(provID);
    const std::int64_t century = scan::digits(cursor, 2);
    const std::int64_t yearInCentury = century >= 0 ? scan::digits(cursor, 2) : -1;
    if (yearInCentury < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const char halfMonth = scan::oneOf(cursor, "ABCDEFGHJKLMNOPQRSTUVWXY");
    const char order = halfMonth ? scan::oneOf(cursor, orderLetters) : 0;
    const scan::DigitRun cycle = scan::digitRun(cursor);
    if (!order || !cursor.at_end()) {
        return std::nullopt;
    }
    // Only a matching shape can fail here: centuries outside 18-61.
    if (century < 18 || century > 61) {
        throw AdesError(cantPack("minor planet year", provID, "invalid"));
    }
    PackedPart part;
    part.text += ' ';
    // Short form: "1997 BA6" gives a blank, letter 19 ("J"), "97", "B", the letter for 0, "6" and
    // "A".
    if (cycle.value < firstExtendedCycle) {
        part.text += packLetter(century);
        appendDigits(part.text, yearInCentury, 2);
        part.text += halfMonth;
        part.text += packLetter(cycle.value / 10);
        part.text += static_cast<char>('0' + cycle.value % 10);
        part.text += order;
        return part;
    }
    // Extended form. At cycle 620 the term 25 * 620 cancels the 15500, so the number is the order
    // letter's value alone.
    const int orderValue = orderLetterValue(static_cast<unsigned char>(order));
    if (cycle.value > largestExtendedCycle ||
        (cycle.value == largestExtendedCycle && orderValue > orderLetterValue(U'L'))) {
        throw AdesError(cantPack("number", provID, "too big"));
    }
    // Only the year within the century is written, as one packing letter, so that value is the one
    // that must fit.
    requirePackableCentury(yearInCentury, provID);
    part.text += '_';
    part.text += packLetter(yearInCentury);
    part.text += halfMonth;
    part.text += radix62Digits(25 * cycle.value + orderValue - 15'500);
    return part;
}

// "4007 P-L", "4568 T-1".
std::optional<PackedPart> packSurveyProvID(std::string_view provID) {
    // "4007 P-L" gives " PLS4007" and "4568 T-1" gives " T1S4568".
    CodePointCursor cursor(provID);
    const std::int64_t number = scan::digits(cursor, 4);
    if (number < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const std::string_view survey = cursor.rest();
    if (survey != "P-L" && survey != "T-1" && survey != "T-2" && survey != "T-3") {
        return std::nullopt;
    }
    PackedPart part;
    part.text += ' ';
    part.text += survey.front();
    part.text += survey.back();
    part.text += 'S';
    appendDigits(part.text, number, 4);
    return part;
}

// The year, half-month letter and number shared by comet and satellite provisional forms.
void appendCenturyYear(std::string& out, std::int64_t year, std::string_view provID) {
    // "1995" gives letter 19 and "95".
    requirePackableCentury(year / 100, provID);
    out += packLetter(year / 100);
    appendDigits(out, year % 100, 2);
}

void requirePackableNumber(std::int64_t number, std::string_view provID) {
    // The tens become one packing letter, so numbers up to 619 pass.
    if (number / 10 > 61) {
        throw AdesError(cantPack("number", provID, "too big"));
    }
}

// "C/1995 A1", "P/1998 QP54", and fragments "P/1994 P1-B".
std::optional<PackedPart> packCometProvID(std::string_view provID, bool fragmentForm) {
    // The plain form takes types A, C, D, P or X and an optional second letter ("QP54"). The
    // fragment form takes no A, no second letter, and a hyphen with one letter. The plain form
    // rejects a hyphen, so packProvID reaches the fragment form only after the plain form fails.
    CodePointCursor cursor(provID);
    const char type = scan::oneOf(cursor, fragmentForm ? "CDPX" : "ACDPX");
    const std::int64_t year = type && cursor.skip(U'/') ? scan::digits(cursor, 4) : -1;
    if (year < 0 || !cursor.skip(U' ')) {
        return std::nullopt;
    }
    const char halfMonth = upperLetter(cursor);
    const char secondLetter = halfMonth && !fragmentForm ? upperLetter(cursor) : 0;
    const scan::DigitRun number = scan::digitRun(cursor);
    char fragment = 0;
    if (fragmentForm && cursor.skip(U'-')) {
        fragment = upperLetter(cursor);
    }
    if (!halfMonth || (fragmentForm && !fragment) || !cursor.at_end()) {
        return std::nullopt;
    }
    requirePackableNumber(number.value, provID);
    PackedPart part;
    // "P/1998 QP54" gives "P", letter 19, "98", "Q", the letters for 5 and 4, then "P".
    part.text += type;
    appendCenturyYear(part.text, year, provID);
    part.text += halfMonth;
    part.text += packLetter(number.value / 10);
    part.text += packLetter(number.value % 10);
    if (fragmentForm) {
        // The fragment letter goes in lower case into the last column.
        part.text += toLower(fragment);
        part.kind = Kind::Fragment;
        part.fragment = std::string(1, fragment);
    } else {
        part.text += secondLetter ? secondLetter : '0';
        // An "A/" provID counts as a minor planet, so it pairs with a numbered minor planet.
        part.kind = type == 'A' ? Kind::MinorPlanet : Kind::Comet;
    }
    return part;
}

// "S/2010 J 111".
std::optional<PackedPart> packSatelliteProvID(std::string_view provID) {
    // "S/2010 J 111" gives "S", letter 20 ("K"), "10", "J", letter 11 ("B"), "1" and "0".
    CodePointCursor cursor(provID);
    const std::int64_t year = scan::literal(cursor, "S/") ? scan::digits(cursor, 4) : -1;
    const char planet = year >= 0 && cursor.skip(U' ') ? scan::oneOf(cursor, "JSUN") : 0;
    const scan::DigitRun number = planet && cursor.skip(U' ') ? scan::digitRun(cursor) : scan::DigitRun{};
    if (number.length == 0 || !cursor.at_end()) {
        return std::nullopt;
    }
    requirePackableNumber(number.value, provID);
    // Zero is refused only after the shape has matched.
    if (number.value == 0) {
        throw AdesError(cantPack("number", provID, "zero"));
    }
    PackedPart part;
    part.text += 'S';
    appendCenturyYear(part.text, year, provID);
    part.text += planet;
    part.text += packLetter(number.value / 10);
    part.text += static_cast<char>('0' + number.value % 10);
    part.text += '0';
    part.kind = Kind::Satellite;
    return part;
}

PackedPart packProvID(std::string_view provID) {
    // The first form that matches decides. A form that matches but cannot be packed throws instead
    // of falling through.
    if (auto part = packMinorPlanetProvID(provID)) {
        return std::move(*part);
    }
    if (auto part = packSurveyProvID(provID)) {
        return std::move(*part);
    }
    if (auto part = packCometProvID(provID, false)) {
        return std::move(*part);
    }
    if (auto part = packCometProvID(provID, true)) {
        return std::move(*part);
    }
    if (auto part = packSatelliteProvID(provID)) {
        return std::move(*part);
    }
    throw AdesError("invalid provID " + std::string(provID));
}

// ---- trkSub -------------------------------------------------------------------------------

bool isTrkSub(std::string_view trkSub) {
    // Up to eight ASCII letters, digits or hyphens. The empty text passes here and is refused in
    // usableTrkSub.
    return trkSub.size() <= 8 && trkSub.find_first_not_of("-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                                         "abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

// The trkSub as it goes into columns 6-12, or nullopt when it cannot be used.
std::optional<std::string_view> usableTrkSub(std::string_view trkSub, std::ostream& warnings) {
    if (!isTrkSub(trkSub)) {
        return std::nullopt;
    }
    // Eight characters do not fit columns 6-12, so the first is dropped: "ABCDEFGH" becomes
    // "BCDEFGH".
    if (trkSub.size() == 8) {
        warnings << "Warning: trkSub " << trkSub << " is too long for obs80, removing the first character\n";
        trkSub.remove_prefix(1);
    }
    if (trkSub.empty()) {
        return std::nullopt;
    }
    return trkSub;
}

std::string padTo12(std::string text) {
    // Pads with blanks, or cuts, to 12 characters.
    text.resize(12, ' ');
    return text;
}

}  // namespace

std::string printTriple(std::span<const std::optional<std::string>> entries) {
    std::string printed = "(";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            printed += ", ";
        }
        // Each present entry is quoted and an absent one is printed as absent, in the given order
        // and for any count.
        printed += entries[i] ? "'" + *entries[i] + "'" : std::string("absent");
    }
    printed += ')';
    return printed;
}

namespace {

// The three parts by reference, so that packing a triple copies nothing; `entries` prints
// the triple for the failure messages that show it.
std::string packParts(const std::optional<std::string>& permID, const std::optional<std::string>& provID,
                      const std::optional<std::string>& trkSub, std::ostream& warnings,
                      const auto& printEntries) {
    // An invalid permID or provID throws at once; no other part stands in for it.
    const std::optional<PackedPart> number = permID ? std::optional(packPermID(*permID)) : std::nullopt;
    const std::optional<PackedPart> provisional = provID ? std::optional(packProvID(*provID)) : std::nullopt;
    std::optional<std::string_view> tracklet;
    // The trkSub is read only when there is no permID. A bad one is an error only when no provID
    // is there to use instead.
    if (trkSub && !number) {
        tracklet = usableTrkSub(*trkSub, warnings);
        if (!tracklet && !provisional) {
            throw AdesError("invalid trkSub " + *trkSub);
        }
    }

    if (number && provisional) {
        // A comet's type letter sits in column 5 for both parts, so it must be the same.
        const bool sharesTypeLetter = number->kind == Kind::Comet || number->kind == Kind::Fragment;
        // Kinds must agree. For comets, the type letter that ends the permID must equal the one
        // that starts the provID.
        if (number->kind != provisional->kind ||
            (sharesTypeLetter && number->text.back() != provisional->text.front())) {
            throw AdesError("Can't pack " + printEntries() + " because provID and permID types don't match");
        }
        if (number->kind == Kind::Fragment && number->fragment != provisional->fragment) {
            throw AdesError("Can't pack " + printEntries() + " because provID and permID fragments don't match");
        }
        // The five permID characters and the provID's seven after column 5 fill the 12 columns.
        return number->text + provisional->text.substr(1);
    }
    if (number) {
        std::string field = padTo12(number->text);
        if (number->kind == Kind::Fragment) {
            // Fragment letters go in lower case into the last columns: "73P-B" gives "0073P", six
            // blanks and "b".
            const std::size_t start = field.size() - number->fragment.size();
            for (std::size_t i = 0; i < number->fragment.size(); ++i) {
                field[start + i] = toLower(number->fragment[i]);
            }
        }
        return field;
    }
    if (provisional) {
        // Four blanks and the eight-character provID.
        return "    " + provisional->text;
    }
    if (tracklet) {
        // Five blanks, then up to seven trkSub characters.
        return padTo12("     " + std::string(*tracklet));
    }
    // Reached only when all three parts are absent.
    throw AdesError("Can't pack " + printEntries());
}

}  // namespace

std::string packTupleID(std::span<const std::optional<std::string>> entries, std::ostream& warnings) {
    if (entries.size() < 3) {
        throw AdesError("Can't pack " + printTriple(entries) + " because it isn't (permID, provID, trkSub)");
    }
    if (entries.size() > 3) {
        throw AdesError("Can't pack " + printTriple(entries) + "because it is not of length 3");
    }
    // The printed triple is built only when a message needs it.
    return packParts(entries[0], entries[1], entries[2], warnings, [&] { return printTriple(entries); });
}

std::string packTupleID(const IdentifierTriple& triple, std::ostream& warnings) {
    return packParts(triple.permID, triple.provID, triple.trkSub, warnings, [&] {
        // The copy into an array happens only when a failure message is built.
        const std::array<std::optional<std::string>, 3> entries{triple.permID, triple.provID, triple.trkSub};
        return printTriple(entries);
    });
}

}  // namespace ades
