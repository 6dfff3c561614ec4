/*
 * Reads and writes the keyword header lines of an 80-column file. A line counts as a header when
 * its first three bytes match a keyword in the table and its width is not exactly 80 code points,
 * so an observation line whose first letters match a keyword stays an observation. The trimmed
 * value from column 5 on goes into the matching Header field: single-valued fields are overwritten
 * and list fields are appended. Writing emits COD, CON, OBS, MEA, TEL, ACK, NET, AC2 and COM in
 * that order, each as keyword, blank, value and line feed, and throws ConversionError on any value
 * holding a line break.
 */
#include "core/obs80/obs80_header.hpp"

#include <algorithm>
#include <array>

#include "core/ades_xml/first_station.hpp"
#include "core/errors.hpp"
#include "model/normalize.hpp"
#include "text/line_breaks.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// A line of exactly this many code points is an observation line, never a header.
constexpr std::size_t kLineWidth = 80;
// Counted from 1, so the value starts at byte index 4.
constexpr std::size_t kValueColumn = 5;

// Bnd and Num make a line count as a header but store nothing.
enum class Keyword { Cod, Con, Obs, Mea, Tel, Ack, Net, Ac2, Com, Bnd, Num };

struct KeywordName {
    std::string_view name;
    Keyword keyword;
};

constexpr std::array<KeywordName, 11> kKeywords{{
    {"COD", Keyword::Cod},
    {"CON", Keyword::Con},
    {"OBS", Keyword::Obs},
    {"MEA", Keyword::Mea},
    {"TEL", Keyword::Tel},
    {"ACK", Keyword::Ack},
    {"NET", Keyword::Net},
    {"AC2", Keyword::Ac2},
    {"COM", Keyword::Com},
    {"BND", Keyword::Bnd},
    {"NUM", Keyword::Num},
}};

// Matching is on the first three bytes and is case-sensitive, so "COD" and "CODX..." both match
// while "cod" does not; a line shorter than three bytes cannot match.
std::optional<Keyword> keyword_of(std::string_view line) {
    const std::string_view head = line.substr(0, 3);
    const auto* const entry = std::ranges::find(kKeywords, head, &KeywordName::name);
    if (entry == kKeywords.end()) {
        return std::nullopt;
    }
    return entry->keyword;
}

// Not exactly 80 code points: observation lines have 80, header lines may be of any other
// length (some software writes CON lines of 90 and more).
bool not_observation_width(std::string_view line) {
    // The byte test comes first because fewer than 80 bytes cannot hold 80 code points. Only
    // longer lines are counted in code points: 80 ASCII bytes gives false, and 82 bytes holding
    // two two-byte characters is 80 code points, which also gives false.
    return line.size() < kLineWidth || text::length(line) != kLineWidth;
}

// A value holding a line break would put its rest on a line of its own, where it would read as
// another header or observation line; such a value is refused rather than written.
void append_line(std::string& out, std::string_view keyword, std::string_view value) {
    // The check runs before anything is appended for this line, but lines already written by the
    // same call stay in `out` when it throws.
    if (text::contains_line_break(value)) {
        throw ConversionError("Cannot write OBS80: the " + std::string(keyword) +
                              " value holds a line break, which would start a line of its own.");
    }
    out += keyword;
    out += ' ';
    out += value;
    out += '\n';
}

void append_line_if_set(std::string& out, std::string_view keyword, std::string_view value) {
    // Only an empty value is skipped; a value of blanks still writes a line.
    if (!value.empty()) {
        append_line(out, keyword, value);
    }
}

}  // namespace

bool _apply_obs80_header(Header& header, std::string_view line) {
    const auto keyword = keyword_of(line);
    if (!keyword || !not_observation_width(line)) {
        return false;
    }
    // Column 4 is skipped whatever it holds; the keywords are ASCII, so column 5 is byte 4 on.
    const std::string value(text::trim(text::slice(line, kValueColumn - 1)));
    switch (*keyword) {
        case Keyword::Cod:
            // A second COD line replaces the first, so the last one read wins.
            header.mpc_code = value;
            break;
        case Keyword::Con:
            // The first CON line also becomes the single contact, and every CON line is kept in
            // order in `contacts`.
            if (header.contact.empty()) {
                header.contact = value;
            }
            header.contacts.push_back(value);
            break;
        case Keyword::Obs:
            header.observers.push_back(value);
            break;
        case Keyword::Mea:
            header.measurers.push_back(value);
            break;
        case Keyword::Tel:
            header.telescope = value;
            break;
        case Keyword::Ack:
            header.ack = value;
            break;
        case Keyword::Net:
            header.network = value;
            break;
        case Keyword::Ac2:
            header.ac2 = value;
            break;
        case Keyword::Com:
            header.comments.push_back(value);
            break;
        case Keyword::Bnd:
        case Keyword::Num:
            break;
    }
    return true;
}

void append_obs80_header_lines(std::string& out, const AstrometryDocument& document, std::string_view first_station) {
    const Header& header = document.header;
    // The header's own code wins over `first_station`; when both are empty, no COD line is
    // written.
    const std::string_view code = header.mpc_code.empty() ? first_station : std::string_view(header.mpc_code);
    if (!code.empty()) {
        append_line(out, "COD", code);
    }
    for (const std::string& contact : _header_contact_lines(header)) {
        append_line(out, "CON", contact);
    }
    for (const std::string& observer : header.observers) {
        append_line(out, "OBS", observer);
    }
    for (const std::string& measurer : header.measurers) {
        append_line(out, "MEA", measurer);
    }
    // Single-valued fields are skipped when empty, but list entries are always written, so an
    // empty observer still gives a bare "OBS " line.
    append_line_if_set(out, "TEL", header.telescope);
    append_line_if_set(out, "ACK", header.ack);
    append_line_if_set(out, "NET", header.network);
    append_line_if_set(out, "AC2", header.ac2);
    for (const std::string& comment : header.comments) {
        append_line(out, "COM", comment);
    }
}

}  // namespace vantiro
