// One-line contact and telescope texts composed from ADES submitter and telescope sub-fields.

#include "model/normalize.hpp"

#include "text/case.hpp"
#include "text/regex.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The trimmed value under `key`, or empty when the key is missing.
std::string_view trimmed_field(const TextMap& fields, const std::string& key) {
    const auto found = fields.find(key);
    return found == fields.end() ? std::string_view() : text::trim(found->second);
}

// Appends `part` after `separator` only when both texts are non-empty, so an empty part adds
// nothing: name "A", no address and institution "B" give "A, B".
void append_joined(std::string& out, std::string_view part, std::string_view separator) {
    if (part.empty()) return;
    if (!out.empty()) out += separator;
    out += part;
}

}  // namespace

std::string _format_submitter_contact(const TextMap& fields) {
    const auto email_entry = fields.find("email");
    // "email" is used when present with non-empty text; otherwise "mail" is read, and a missing
    // key gives an empty text.
    const std::string_view email = (email_entry != fields.end() && !email_entry->second.empty())
                                       ? text::trim(email_entry->second)
                                       : trimmed_field(fields, "mail");
    std::string contact;
    append_joined(contact, trimmed_field(fields, "name"), ", ");
    append_joined(contact, trimmed_field(fields, "address"), ", ");
    append_joined(contact, trimmed_field(fields, "institution"), ", ");
    // The email goes last in brackets after one blank, giving "name, address, institution
    // [email]"; with no other part it stands alone as "[email]".
    if (!email.empty()) {
        if (!contact.empty()) contact += ' ';
        contact += '[';
        contact += email;
        contact += ']';
    }
    return contact;
}

std::string _format_telescope_header(const TextMap& fields) {
    const std::string_view name = trimmed_field(fields, "name");
    // A telescope name replaces all the other sub-fields.
    if (!name.empty()) return std::string(name);

    // "fRatio" is preferred when the key exists, otherwise "fratio" is looked up.
    const std::string& fratio_key = fields.contains("fRatio") ? "fRatio" : "fratio";
    const auto fratio_entry = fields.find(fratio_key);
    const std::string_view fratio =
        fratio_entry == fields.end() ? std::string_view() : std::string_view(fratio_entry->second);
    const auto aperture_entry = fields.find("aperture");
    const std::string_view aperture =
        aperture_entry == fields.end() ? std::string_view() : std::string_view(aperture_entry->second);

    std::string main_text;
    // Example: aperture "0.5", fRatio "8" and design "Reflector" give "0.5-m f/8 Reflector"; a
    // detector "CCD" then adds " + CCD".
    append_joined(main_text, _format_aperture(aperture), " ");
    append_joined(main_text, _format_fratio(fratio), " ");
    append_joined(main_text, trimmed_field(fields, "design"), " ");

    const std::string_view detector = trimmed_field(fields, "detector");
    if (detector.empty()) return main_text;
    if (main_text.empty()) return std::string(detector);
    return main_text + " + " + std::string(detector);
}

std::string _format_aperture(std::string_view aperture) {
    static const text::Regex metre_word(R"(\bm\b)", text::Regex::Caseless);
    const std::string_view trimmed = text::trim(aperture);
    if (trimmed.empty()) return {};
    // A standalone "m" word in any case, or a trailing "-m", means the unit is already there: "0.5
    // m" stays as it is, while "0.5" becomes "0.5-m".
    if (metre_word.search(trimmed) || trimmed.ends_with("-m")) return std::string(trimmed);
    return std::string(trimmed) + "-m";
}

std::string _format_fratio(std::string_view fratio) {
    const std::string_view trimmed = text::trim(fratio);
    if (trimmed.empty()) return {};
    // An existing "f/" prefix in either case is kept; "8" becomes "f/8".
    if (text::starts_with_icase(trimmed, "f/")) return std::string(trimmed);
    return "f/" + std::string(trimmed);
}

}  // namespace vantiro
