/*
 * Splits and classifies single PSV lines. After trimming, a leading "#" or "!" gives a header line
 * of a name and an optional value, and any other line is cut at every bar into trimmed fields. If
 * each field is empty or starts with an ASCII letter or underscore, the line is a keyword line,
 * and matchHeaderType appends the element type it names, chosen among the children of "ades" in
 * the master tables; otherwise it is a data line. The fields view the line or the tables.
 */
#include "reference/psvtoxml/psvtoxml_lines.hpp"

#include <algorithm>

#include "reference/AdesError.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

bool isAsciiLetterOrUnderscore(char c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whether the first characters of all fields, put together, are letters and underscores
// only (the empty text included). A field starting with a non-ASCII character is no letter.
bool firstCharactersAllAlpha(const PsvFields& fields) noexcept {
    // An empty field passes, so "permID||band" is still a keyword line; a line whose values all
    // begin with letters, such as "abc|X", is classified as a keyword line too.
    return std::all_of(fields.begin(), fields.end(), [](std::string_view field) {
        return field.empty() || isAsciiLetterOrUnderscore(field.front());
    });
}

bool contains(const ElementNames& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool contains(const PsvFields& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// "#name value" or "!name value": the name and, when present, the value with its inner spacing.
void splitHeaderFields(std::string_view rest, PsvFields& fields) {
    const auto [name, value] = vantiro::text::split_first_word(rest);
    // Empty pieces are not pushed: a bare "#" gives no fields, which headerName later rejects, and
    // "#name" alone gives only the name.
    if (!name.empty()) {
        fields.push_back(name);
    }
    if (!value.empty()) {
        fields.push_back(value);
    }
}

void splitAtBars(std::string_view line, PsvFields& fields) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        // When no bar is left, `bar - start` wraps around and substr takes the rest of the line,
        // so every line yields at least one field and a trailing bar yields an empty last field:
        // "a | b|" gives "a", "b", "".
        fields.push_back(vantiro::text::trim(line.substr(start, bar - start)));
        if (bar == std::string_view::npos) {
            return;
        }
        start = bar + 1;
    }
}

}  // namespace

std::string_view lineClassName(LineClass lineClass) noexcept {
    switch (lineClass) {
    case LineClass::TOP_HEADER_LINE:
        return "TopHeaderLine";
    case LineClass::SECOND_HEADER_LINE:
        return "SecondHeaderLine";
    case LineClass::KEYWORD_RECORD_LINE:
        return "KeywordRecordLine";
    case LineClass::DATA_RECORD_LINE:
        return "DataRecordLine";
    }
    return "";
}

std::string_view matchHeaderType(const PsvFields& names, const AdesTables& tables) {
    const auto allowedInAdes = tables.allowedElementDict.find("ades");
    if (allowedInAdes == tables.allowedElementDict.end()) {
        throw AdesError("No matching header type");
    }
    std::string_view match;
    std::string_view closest;  // holding the most names, when none holds them all
    std::size_t closestHeld = 0;
    // A type missing any of its required children among the names is skipped, and a type with no
    // required entry always qualifies. held counts the names the type allows, duplicates included,
    // so held == names.size() means every name is allowed; a later exact match replaces an earlier
    // one.
    for (const std::string& type : allowedInAdes->second) {
        const auto allowed = tables.allowedElementDict.find(type);
        const auto required = tables.requiredElementDict.find(type);
        if (allowed == tables.allowedElementDict.end()) {
            continue;
        }
        const auto held = static_cast<std::size_t>(std::count_if(
            names.begin(), names.end(), [&](std::string_view name) { return contains(allowed->second, name); }));
        const bool requiredPresent =
            required == tables.requiredElementDict.end() ||
            std::all_of(required->second.begin(), required->second.end(),
                        [&](const std::string& name) { return contains(names, name); });
        if (!requiredPresent) {
            continue;
        }
        if (held == names.size()) {
            match = type;
        }
        if (held > 0 && held >= closestHeld) {
            closest = type;
            closestHeld = held;
        }
    }
    // An empty name, as from a trailing bar, bars the fallback to the closest type, so such a line
    // matches only a type that allows every name.
    const bool anyUnnamed = std::any_of(names.begin(), names.end(), [](std::string_view name) { return name.empty(); });
    if (match.empty() && !anyUnnamed) {
        match = closest;
    }
    if (match.empty()) {
        throw AdesError("No matching header type");
    }
    return match;
}

bool parsePSVLine(std::string_view line, const AdesTables& tables, ParsedPSVLine& parsed) {
    const std::string_view trimmed = vantiro::text::trim(line);
    // Cleared before the blank check, so a blank line leaves `parsed` with no fields and its
    // previous lineClass.
    parsed.fields.clear();
    if (trimmed.empty()) {
        return false;
    }
    if (trimmed.front() == '#' || trimmed.front() == '!') {
        parsed.lineClass = trimmed.front() == '#' ? LineClass::TOP_HEADER_LINE
                                                  : LineClass::SECOND_HEADER_LINE;
        splitHeaderFields(trimmed.substr(1), parsed.fields);
        return true;
    }
    splitAtBars(trimmed, parsed.fields);
    if (firstCharactersAllAlpha(parsed.fields)) {
        parsed.lineClass = LineClass::KEYWORD_RECORD_LINE;
        parsed.fields.push_back(matchHeaderType(parsed.fields, tables));
    } else {
        parsed.lineClass = LineClass::DATA_RECORD_LINE;
    }
    return true;
}

std::optional<ParsedPSVLine> parsePSVLine(std::string_view line, const AdesTables& tables) {
    ParsedPSVLine parsed;
    if (!parsePSVLine(line, tables, parsed)) {
        return std::nullopt;
    }
    return parsed;
}

std::optional<ParsedPSVLine> parsePSVLine(std::string_view line) {
    return parsePSVLine(line, getAdesTables());
}

}  // namespace ades
