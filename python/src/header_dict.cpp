/*
 * Converts a Header to a Python dict and back. header_to_dict writes the named fields under fixed
 * keys and each other context entry under its group name, folding repeated keys into lists.
 * header_from_dict sends each dict key to its field, and puts unknown keys and the observatory
 * group into other_context as (group, key, text) entries. It then moves the observatory mpcCode
 * into mpc_code. Texts must be Python str; anything else raises ValueError naming its path, such
 * as submitter.name.
 */
#include "header_dict.hpp"

#include <string>

#include "model/normalize.hpp"

namespace py = pybind11;

namespace vantiro::python {
namespace {

py::list text_list(const TextList& texts) {
    py::list list;
    for (const std::string& text : texts) list.append(text);
    return list;
}

py::dict text_dict(const TextMap& texts) {
    py::dict dict;
    for (const auto& [key, value] : texts) dict[py::str(key)] = value;
    return dict;
}

// Adds `value` under `key`; a key given again makes a list of its values.
void add_entry(py::dict& group, const std::string& key, const std::string& value) {
    const py::str name(key);
    if (!group.contains(name)) {
        group[name] = value;
        return;
    }
    // held refers to the same Python object that the dict holds, so appending to it changes the
    // dict. "A" then "B" under one key give ["A", "B"], and a third value is appended.
    py::object held = group[name];
    if (!py::isinstance<py::list>(held)) {
        py::list values;
        values.append(held);
        held = values;
        // The new list replaces the single value in the dict before the append below.
        group[name] = held;
    }
    held.cast<py::list>().append(value);
}

std::string text_of(const py::handle& value, const std::string& where) {
    if (!py::isinstance<py::str>(value)) {
        // For example, an int under network raises "header: network must be a text, not int".
        throw py::value_error("header: " + where + " must be a text, not " +
                              std::string(py::str(py::type::of(value).attr("__name__"))));
    }
    return value.cast<std::string>();
}

// A text, or a list of texts.
TextList texts_of(const py::handle& value, const std::string& where) {
    // A single str gives a one-item list; anything else is iterated, and each item must be a str.
    if (py::isinstance<py::str>(value)) return {value.cast<std::string>()};
    TextList texts;
    for (const py::handle item : value) texts.push_back(text_of(item, where));
    return texts;
}

// The names of observers or measurers: a list, or {"name": [...]} as the obsContext holds them.
TextList names_of(const py::handle& value, const std::string& where) {
    if (py::isinstance<py::dict>(value)) {
        const py::dict group = value.cast<py::dict>();
        // A dict without a name entry gives no names.
        return group.contains("name") ? texts_of(group["name"], where) : TextList{};
    }
    return texts_of(value, where);
}

TextMap text_map_of(const py::handle& value, const std::string& where) {
    if (!py::isinstance<py::dict>(value)) throw py::value_error("header: " + where + " must be a dict");
    TextMap texts;
    for (const auto& [key, item] : value.cast<py::dict>()) {
        // Keys are turned to text with str(); only the values are checked, with a path that names
        // the key.
        texts[py::str(key)] = text_of(item, where + "." + std::string(py::str(key)));
    }
    return texts;
}

void add_group(Header& header, const std::string& group, const py::handle& value) {
    if (!py::isinstance<py::dict>(value)) {
        // A bare text under a group becomes one entry with an empty key.
        header.other_context.push_back(ContextEntry{group, {}, text_of(value, group)});
        return;
    }
    for (const auto& [key, item] : value.cast<py::dict>()) {
        const std::string name = py::str(key);
        // A list under a key gives one entry per text, all sharing that key, which header_to_dict
        // folds back into a list.
        for (std::string& text : texts_of(item, group + "." + name)) {
            header.other_context.push_back(ContextEntry{group, name, std::move(text)});
        }
    }
}

}  // namespace

py::dict header_to_dict(const Header& header) {
    py::dict dict;
    py::dict observatory;
    // mpc_code comes first in the observatory group, followed by the group's other context
    // entries.
    if (!header.mpc_code.empty()) observatory["mpcCode"] = header.mpc_code;
    for (const ContextEntry& entry : header.other_context) {
        if (entry.group == "observatory") add_entry(observatory, entry.key, entry.value);
    }
    if (!observatory.empty()) dict["observatory"] = observatory;
    // Structured submitter fields come first. The contact text is used only when there are none,
    // written as {"name": contact}.
    if (!header.submitter_fields.empty()) {
        dict["submitter"] = text_dict(header.submitter_fields);
    } else if (!header.contact.empty()) {
        py::dict submitter;
        submitter["name"] = header.contact;
        dict["submitter"] = submitter;
    }
    const TextList contacts = _header_contact_lines(header);
    // Contacts are written only when there is more than one line.
    if (contacts.size() > 1) dict["contacts"] = text_list(contacts);
    if (!header.observers.empty()) dict["observers"] = text_list(header.observers);
    if (!header.measurers.empty()) dict["measurers"] = text_list(header.measurers);
    // The same order holds for the telescope: its fields as a dict, otherwise the plain text.
    if (!header.telescope_fields.empty()) {
        dict["telescope"] = text_dict(header.telescope_fields);
    } else if (!header.telescope.empty()) {
        dict["telescope"] = header.telescope;
    }
    for (const ContextEntry& entry : header.other_context) {
        if (entry.group == "observatory") continue;
        // An entry without a key writes its text straight under the group's name.
        if (entry.key.empty()) {
            dict[py::str(entry.group)] = entry.value;
            continue;
        }
        if (!dict.contains(entry.group)) dict[py::str(entry.group)] = py::dict();
        // group refers to the dict stored in the result, so add_entry fills it in place.
        py::dict group = dict[py::str(entry.group)];
        add_entry(group, entry.key, entry.value);
    }
    if (!header.network.empty()) dict["network"] = header.network;
    if (!header.ack.empty()) dict["ack"] = header.ack;
    if (!header.ac2.empty()) dict["ac2"] = header.ac2;
    if (!header.comments.empty()) dict["comment"] = text_list(header.comments);
    return dict;
}

Header header_from_dict(const py::handle& value) {
    Header header;
    // None gives an empty Header.
    if (value.is_none()) return header;
    if (!py::isinstance<py::dict>(value)) throw py::value_error("header must be a dict");
    for (const auto& [key, item] : value.cast<py::dict>()) {
        const std::string name = py::str(key);
        // observatory must be a dict, unlike other groups, which also accept a bare text.
        if (name == "observatory") {
            if (!py::isinstance<py::dict>(item)) throw py::value_error("header: observatory must be a dict");
            add_group(header, name, item);
        } else if (name == "submitter") {
            header.submitter_fields = text_map_of(item, name);
            // Keeps the fields and also derives the contact text from them.
            header.contact = _format_submitter_contact(header.submitter_fields);
        } else if (name == "contacts") {
            header.contacts = texts_of(item, name);
        } else if (name == "observers") {
            header.observers = names_of(item, name);
        } else if (name == "measurers") {
            header.measurers = names_of(item, name);
        } else if (name == "telescope") {
            // A plain text is stored as it is; a dict keeps its fields together with a text made
            // from them.
            if (py::isinstance<py::str>(item)) {
                header.telescope = item.cast<std::string>();
            } else {
                header.telescope_fields = text_map_of(item, name);
                header.telescope = _format_telescope_header(header.telescope_fields);
            }
        } else if (name == "network") {
            header.network = text_of(item, name);
        } else if (name == "ack") {
            header.ack = text_of(item, name);
        } else if (name == "ac2") {
            header.ac2 = text_of(item, name);
        } else if (name == "comment") {
            // A dict gives its line entry, or an empty list when there is none; any other value is
            // read as a text or a list of texts.
            header.comments = py::isinstance<py::dict>(item) ? names_of(item.cast<py::dict>().attr("get")("line", py::list()), name)
                                                              : texts_of(item, name);
        } else {
            // Any other key becomes a context group of its own.
            add_group(header, name, item);
        }
    }
    // The observatory code has a field of its own; a merged input may have named several.
    for (auto entry = header.other_context.begin(); entry != header.other_context.end();) {
        if (entry->group != "observatory" || entry->key != "mpcCode") {
            ++entry;
            continue;
        }
        // The first mpcCode fills mpc_code if it is still empty. Every mpcCode entry is then
        // removed, because header_to_dict writes mpc_code back into observatory.
        if (header.mpc_code.empty()) header.mpc_code = entry->value;
        entry = header.other_context.erase(entry);
    }
    // Without a submitter, the first contacts line serves as the contact.
    if (header.contact.empty() && !header.contacts.empty()) header.contact = header.contacts.front();
    return header;
}

}  // namespace vantiro::python
