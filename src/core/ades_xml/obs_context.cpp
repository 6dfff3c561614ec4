/*
 * Reads one obsContext element into a Header and, in a separate pass, reports what that reading
 * drops. _parse_obs_context sends each direct child to a handler by name. The observatory code,
 * submitter, telescope, name lists, network, acknowledgement, additional contact and comment lines
 * fill their own Header fields. Any other group becomes ContextEntry items in
 * header.other_context. note_context_left_out walks the same tree and sends the skipped elements
 * to a MarkupLeftOut; it reads only the element tree, not the header.
 */
#include "core/ades_xml/obs_context.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

#include "model/normalize.hpp"

namespace vantiro {
namespace {

// Every matching child is appended in order, empty text included; children with other names are
// not read here.
void append_child_texts(const XmlElement& parent, std::string_view child_name, TextList& texts) {
    for (const XmlElement& child : parent.children) {
        if (child.name == child_name) {
            texts.emplace_back(_text(child));
        }
    }
}

// Every direct child with non-empty text, under its local name; a later child replaces.
void store_sub_fields(const XmlElement& parent, TextMap& fields) {
    for (const XmlElement& child : parent.children) {
        const std::string_view value = _text(child);
        if (!value.empty()) {
            fields.insert_or_assign(child.name, std::string(value));
        }
    }
}

// An entry per child of a context group (or one for a group holding its text itself).
void keep_entries(const XmlElement& group, Header& header) {
    // A group without children is a leaf, so its own text is kept under an empty key.
    if (group.children.empty()) {
        header.other_context.push_back(ContextEntry{group.name, {}, std::string(_text(group))});
        return;
    }
    // Only one level is kept: children of these children are dropped, and note_context_left_out
    // reports them.
    for (const XmlElement& child : group.children) {
        header.other_context.push_back(ContextEntry{group.name, child.name, std::string(_text(child))});
    }
}

void read_observatory(const XmlElement& observatory, Header& header) {
    for (const XmlElement& child : observatory.children) {
        // A later mpcCode replaces an earlier one.
        if (child.name == "mpcCode") {
            header.mpc_code = _text(child);
        } else {
            header.other_context.push_back(ContextEntry{observatory.name, child.name, std::string(_text(child))});
        }
    }
}

// The sub-field map persists across submitter elements, so a repeated submitter merges into it.
// The contact is replaced only when the composed text is non-empty, so an earlier contact survives
// otherwise.
void read_submitter(const XmlElement& submitter, Header& header) {
    store_sub_fields(submitter, header.submitter_fields);
    std::string contact = _format_submitter_contact(header.submitter_fields);
    if (!contact.empty()) {
        header.contact = std::move(contact);
    }
}

void read_telescope(const XmlElement& telescope, Header& header) {
    store_sub_fields(telescope, header.telescope_fields);
    // Unlike the contact, the telescope line is overwritten even when the composed text is empty.
    header.telescope = _format_telescope_header(header.telescope_fields);
}

bool is_one_of(std::string_view name, std::initializer_list<std::string_view> names) {
    for (const std::string_view candidate : names) {
        if (name == candidate) {
            return true;
        }
    }
    return false;
}

}  // namespace

void _parse_obs_context(const XmlElement& context, Header& header) {
    for (const XmlElement& child : context.children) {
        const std::string_view name = child.name;
        if (name == "observatory") {
            read_observatory(child, header);
        } else if (name == "submitter") {
            read_submitter(child, header);
        } else if (name == "observers") {
            append_child_texts(child, "name", header.observers);
        } else if (name == "measurers") {
            append_child_texts(child, "name", header.measurers);
        } else if (name == "telescope") {
            read_telescope(child, header);
        } else if (is_one_of(name, {"net", "network"})) {
            // For these single-value fields, a later element replaces an earlier one.
            header.network = _context_text(child);
        } else if (is_one_of(name, {"ack", "acknowledgment", "acknowledgement"})) {
            header.ack = _context_text(child);
        } else if (is_one_of(name, {"ac2", "additionalContact"})) {
            header.ac2 = _context_text(child);
        } else if (name == "comment") {
            append_child_texts(child, "line", header.comments);
        } else {
            keep_entries(child, header);
        }
    }
}

namespace {

// The one child name a group of names or lines holds, or empty when any child is held.
std::string_view held_child_of(std::string_view group) {
    // An empty result means the group keeps any child, so only its grandchildren count as left
    // out.
    if (group == "observers" || group == "measurers") return "name";
    if (group == "comment") return "line";
    return {};
}

// An element left out goes with whatever it holds.
void note_left_out(const XmlElement& element, const std::string& path, MarkupLeftOut& report) {
    // A nested obsContext is a context of its own, so it is not reported here.
    if (element.name == "obsContext") return;
    report.add("obsContext element " + path + " left out (the header has no place for it)", element.line,
               "<" + element.name + ">" + std::string(_text(element)) + "</" + element.name + ">");
}

}  // namespace

void note_context_left_out(const XmlElement& context, MarkupLeftOut& report) {
    for (const XmlElement& group : context.children) {
        if (group.name == "obsContext") continue;
        const std::string_view held = held_child_of(group.name);
        for (const XmlElement& child : group.children) {
            const std::string path = group.name + "/" + child.name;
            // For example, observers/email is reported as a whole, with its content. Under
            // observers/name, each grandchild such as observers/name/x is reported with the path
            // "observers/name/x". The reason text contains the path, so MarkupLeftOut counts each
            // path as its own kind.
            if (!held.empty() && child.name != held) {
                note_left_out(child, path, report);
                continue;
            }
            for (const XmlElement& grandchild : child.children) {
                note_left_out(grandchild, path + "/" + grandchild.name, report);
            }
        }
    }
}

}  // namespace vantiro
