// The "! keyword value" lines of the PSV header groups.

#include <initializer_list>

#include "core/psv/psv.hpp"
#include "model/normalize.hpp"
#include "text/case.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The comparison is exact and case-sensitive, so callers pass lowered keys and groups.
bool is_one_of(std::string_view word, std::initializer_list<std::string_view> candidates) {
    for (const std::string_view candidate : candidates) {
        if (word == candidate) return true;
    }
    return false;
}

// Each line is kept in contacts, and the first one also becomes contact while that is still empty.
void add_contact_line(Header& header, std::string_view line) {
    if (line.empty()) return;
    if (header.contact.empty()) header.contact = line;
    header.contacts.emplace_back(line);
}

// The groups whose lines the header's named fields hold.
bool is_known_group(std::string_view group) {
    return is_one_of(group, {"submitter", "con", "contact", "contacts", "observers", "measurers", "telescope", "net",
                             "network", "ack", "acknowledgment", "acknowledgement", "ac2"}) ||
           group.find("comment") != std::string_view::npos;
}

}  // namespace

// Group and keyword are matched in lower case, but telescope keys and other_context entries keep
// the spelling as read.
void _parse_psv_header_line(Header& header, std::string_view group_text, std::string_view line) {
    const auto [keyword, value] = text::split_first_word(line);
    const std::string key = text::to_lower(keyword);
    const std::string group = text::to_lower(text::trim(group_text));

    if (group == "observatory" && key == "mpccode") {
        header.mpc_code = value;
    } else if (group == "submitter") {
        if (is_one_of(key, {"mail", "name", "email", "address", "institution"})) {
            // "mail" is stored as "email", and contact is rebuilt from all submitter fields after
            // each one.
            header.submitter_fields[key == "mail" ? "email" : key] = value;
            header.contact = _format_submitter_contact(header.submitter_fields);
        } else if (is_one_of(key, {"con", "line", "contact"})) {
            add_contact_line(header, value);
        }
    } else if (is_one_of(group, {"con", "contact", "contacts"})) {
        // A line of one word has no value, so the word itself is taken as the contact line.
        add_contact_line(header, value.empty() ? keyword : value);
    } else if (group == "observers" && key == "name") {
        header.observers.emplace_back(value);
    } else if (group == "measurers" && key == "name") {
        header.measurers.emplace_back(value);
    } else if (group == "telescope" && !key.empty()) {
        // Only fratio is respelled, as fRatio; other keys keep their case, so "Aperture" stays
        // "Aperture".
        header.telescope_fields[key == "fratio" ? std::string("fRatio") : std::string(keyword)] = value;
        header.telescope = _format_telescope_header(header.telescope_fields);
    } else if (is_one_of(group, {"net", "network"}) &&
               is_one_of(key, {"net", "code", "line", "name", "network"})) {
        header.network = value;
    } else if (is_one_of(group, {"ack", "acknowledgment", "acknowledgement"}) &&
               is_one_of(key, {"ack", "line", "text"})) {
        header.ack = value;
    } else if (group == "ac2" && is_one_of(key, {"ac2", "line", "mail", "email"})) {
        header.ac2 = value;
    } else if (group.find("comment") != std::string::npos && is_one_of(key, {"line", "localuse"})) {
        header.comments.emplace_back(value);
    } else if (!keyword.empty() && (group == "observatory" || !is_known_group(group))) {
        header.other_context.push_back(
            ContextEntry{std::string(text::trim(group_text)), std::string(keyword), std::string(value)});
    }
}

}  // namespace vantiro
