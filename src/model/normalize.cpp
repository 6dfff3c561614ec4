/*
 * Normalises a document's header in place and returns the same document. Contact and telescope
 * texts are first composed from the submitter and telescope sub-fields by the helpers in
 * header_lines.cpp, and only then is the contact list rebuilt, so a composed contact is placed
 * first. Every text list then goes through _unique_nonempty, which trims entries, drops empty ones
 * and keeps only the first spelling of texts that differ just in case.
 */
#include "model/normalize.hpp"

#include <unordered_set>

#include "text/case.hpp"
#include "text/whitespace.hpp"

namespace vantiro {

TextList _unique_nonempty(const TextList& texts) {
    TextList kept;
    std::unordered_set<std::string> seen_folded;
    for (const std::string& entry : texts) {
        const std::string_view trimmed = text::trim(entry);
        if (trimmed.empty()) continue;
        // insert() reports false when the case-folded text was already seen, so of "Smith" and
        // "SMITH" only the first one met is kept, trimmed but with its own case.
        if (!seen_folded.insert(text::casefold(trimmed)).second) continue;
        kept.emplace_back(trimmed);
    }
    return kept;
}

TextList _header_contact_lines(const Header& header) {
    TextList lines;
    lines.reserve(header.contacts.size() + 1);
    // The single contact goes before the listed ones, so after deduplication it stays the first
    // line.
    if (!header.contact.empty()) lines.push_back(header.contact);
    lines.insert(lines.end(), header.contacts.begin(), header.contacts.end());
    return _unique_nonempty(lines);
}

AstrometryDocument& normalize_document(AstrometryDocument& document) {
    Header& header = document.header;
    // A contact that is already set is kept; sub-fields only fill one that is missing.
    if (!header.submitter_fields.empty() && header.contact.empty()) {
        header.contact = _format_submitter_contact(header.submitter_fields);
    }
    if (!header.telescope_fields.empty()) {
        std::string composed = _format_telescope_header(header.telescope_fields);
        // An empty composition leaves any existing telescope text in place.
        if (!composed.empty()) header.telescope = std::move(composed);
    }
    header.contacts = _header_contact_lines(header);
    // The contact becomes the first line of the deduplicated list, so it is now trimmed and cannot
    // repeat a later entry.
    header.contact = header.contacts.empty() ? std::string() : header.contacts.front();
    header.observers = _unique_nonempty(header.observers);
    header.measurers = _unique_nonempty(header.measurers);
    header.comments = _unique_nonempty(header.comments);
    document.warnings = _unique_nonempty(document.warnings);
    return document;
}

}  // namespace vantiro
