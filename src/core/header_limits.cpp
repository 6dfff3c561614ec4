/*
 * Lists the header content a target format cannot carry, appending entries to a SkippedLines
 * report. note_header_left_out picks the 80-column or the ADES rules. Both report submitter and
 * telescope sub-fields the target does not carry, and context entries it cannot express. The ADES
 * rules also report ACK, AC2 and a NET the context cannot hold. Each of those keyword lines gets
 * its own entry, while sub-fields or context entries of one kind share one counted entry.
 */
#include "core/header_limits.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/ades_xml/xml_element.hpp"
#include "core/obs80/net_catalogue.hpp"

namespace vantiro {
namespace {

// The submitter and telescope sub-fields each writer carries (the 80-column writer composes
// its CON and TEL lines of them).
constexpr std::array<std::string_view, 4> kAdesSubmitterFields{"name", "institution", "address", "email"};
constexpr std::array<std::string_view, 8> kAdesTelescopeFields{"name",     "design", "aperture",  "detector",
                                                               "fRatio",   "filter", "arraySize", "pixelScale"};
// The 80-column lists also carry "mail" and the lower-case "fratio", which the ADES lists leave
// out.
constexpr std::array<std::string_view, 5> kObs80SubmitterFields{"name", "institution", "address", "email", "mail"};
constexpr std::array<std::string_view, 6> kObs80TelescopeFields{"name",   "design", "aperture",
                                                                "fRatio", "fratio", "detector"};

template <std::size_t N>
bool is_listed(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::ranges::find(names, name) != names.end();
}

// Entries of one kind: one changed line counting them, the first as the example.
class KindReport {
public:
    KindReport(SkippedLines& report, std::string reason) : report_(report), reason_(std::move(reason)) {}

    // The first call appends an entry with count 0 and the example, and each later call raises
    // that entry's count by one. Three calls leave one entry with count 2.
    void add(std::string example) {
        if (entry_ < report_.size()) {
            ++report_[entry_].count;
            return;
        }
        // entry_ starts at the largest size_t, which no index reaches, so the first add appends.
        // Keeping the index keeps finding the entry as the report grows.
        entry_ = report_.size();
        report_.push_back(SkippedLine{0, reason_, std::move(example)});
    }

private:
    SkippedLines& report_;
    std::string reason_;
    std::size_t entry_ = static_cast<std::size_t>(-1);
};

std::string described(const ContextEntry& entry) {
    // An entry with group "COM", an empty key and value "x" reads "COM x"; with key "k" it reads
    // "COM k x".
    return entry.group + (entry.key.empty() ? "" : " " + entry.key) + " " + entry.value;
}

void note_line(SkippedLines& report, std::string_view keyword, std::string_view value, std::string_view why) {
    // An empty value reports nothing, so an absent header line adds no entry.
    if (value.empty()) return;
    report.push_back(SkippedLine{0, std::string(keyword) + " left out (" + std::string(why) + ")",
                                 std::string(keyword) + " " + std::string(value)});
}

template <std::size_t N>
void note_sub_fields(SkippedLines& report, const TextMap& fields, std::string_view group,
                     const std::array<std::string_view, N>& carried, std::string_view why) {
    KindReport kind(report, std::string(group) + " sub-field left out (" + std::string(why) + ")");
    for (const auto& [name, value] : fields) {
        // Matching is exact and case-sensitive, so "fratio" is carried only by the 80-column list.
        if (!value.empty() && !is_listed(carried, name)) kind.add(name + " " + value);
    }
}

void note_ades_header(const Header& header, bool xml, NetCatalogue net, SkippedLines& report) {
    constexpr std::string_view kNoElement = "an ADES context has no element for it";
    note_line(report, "ACK", header.ack, kNoElement);
    note_line(report, "AC2", header.ac2, kNoElement);
    // NET is reported when this ADES target does not carry it, or when it does but net_catalogue
    // finds no catalogue for the value.
    if (net == NetCatalogue::NotCarried) {
        note_line(report, "NET", header.network, kNoElement);
    } else if (!net_catalogue(header.network)) {
        note_line(report, "NET", header.network,
                  "it names no catalogue known for astCat, and an ADES context has no element for it");
    }
    // Only an XML target goes on to sub-fields and context names; a PSV target reports just the
    // keyword lines above.
    if (!xml) return;
    note_sub_fields(report, header.submitter_fields, "submitter", kAdesSubmitterFields, "no ADES element");
    note_sub_fields(report, header.telescope_fields, "telescope", kAdesTelescopeFields, "no ADES element");
    KindReport unnamed(report, "context entry left out (its name cannot name an XML element)");
    for (const ContextEntry& entry : header.other_context) {
        const bool named = is_xml_element_name(entry.group) && (entry.key.empty() || is_xml_element_name(entry.key));
        if (!named && !entry.value.empty()) unnamed.add(described(entry));
    }
}

void note_obs80_header(const Header& header, SkippedLines& report) {
    constexpr std::string_view kNoLine = "an 80-column header has no line for it";
    note_sub_fields(report, header.submitter_fields, "submitter", kObs80SubmitterFields, kNoLine);
    note_sub_fields(report, header.telescope_fields, "telescope", kObs80TelescopeFields, kNoLine);
    KindReport context(report, "context entry left out (" + std::string(kNoLine) + ")");
    // The 80-column target reports every non-empty context entry under one counted entry.
    for (const ContextEntry& entry : header.other_context) {
        if (!entry.value.empty()) context.add(described(entry));
    }
}

}  // namespace

void note_header_left_out(const Header& header, Format target, NetCatalogue net, SkippedLines& report) {
    // Every target that is not 80-column takes the ADES rules, with XML or PSV told apart by
    // is_ades_xml.
    if (target.is_obs80()) {
        note_obs80_header(header, report);
    } else {
        note_ades_header(header, target.is_ades_xml(), net, report);
    }
}

}  // namespace vantiro
