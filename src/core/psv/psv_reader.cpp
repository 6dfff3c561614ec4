#include <algorithm>
#include <optional>
#include <vector>

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/ades_record.hpp"
#include "core/psv/psv.hpp"
#include "core/psv/psv_column_plan.hpp"
#include "model/normalize.hpp"
#include "model/observation_sink.hpp"
#include "text/case.hpp"
#include "text/lines.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The names of a list, at most a few of them, for a report.
std::string some_names(const std::vector<std::string_view>& names) {
    constexpr std::size_t kShown = 8;
    std::string text;
    for (std::size_t at = 0; at < names.size() && at < kShown; ++at) {
        if (at > 0) text += ", ";
        text += names[at];
    }
    if (names.size() > kShown) text += " and " + std::to_string(names.size() - kShown) + " more";
    return text;
}

// Reports the columns of a column header the reader cannot keep: names that are no ADES field
// (their values are left out) and names given twice (the later column's values are read).
void report_columns(const std::vector<std::string>& names, std::size_t line_number, std::string_view line,
                    AstrometryDocument& head) {
    std::vector<std::string_view> unknown;
    std::vector<std::string_view> repeated;
    for (std::size_t at = 0; at < names.size(); ++at) {
        const std::string_view name = names[at];
        // An unnamed column is the mark of a trailing "|".
        if (!name.empty() && !ades_field_named(name) && !ades_field_id(name)) unknown.push_back(name);
        const bool seen_before = std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(at), name) !=
                                 names.begin() + static_cast<std::ptrdiff_t>(at);
        if (seen_before && std::find(repeated.begin(), repeated.end(), name) == repeated.end()) {
            repeated.push_back(name);
        }
    }
    const auto report = [&](std::string reason) {
        head.warnings.push_back(reason);
        head.skipped.push_back(SkippedLine{line_number, std::move(reason), std::string(line)});
    };
    if (!unknown.empty()) report("PSV columns that are no ADES fields left out: " + some_names(unknown));
    if (!repeated.empty()) report("PSV columns named twice, the later one read: " + some_names(repeated));
}

bool names_ra_and_dec(const std::vector<std::string>& names) {
    bool has_ra = false;
    bool has_dec = false;
    for (const std::string& name : names) {
        has_ra = has_ra || name == "ra";
        has_dec = has_dec || name == "dec";
    }
    return has_ra && has_dec;
}

// A "# group" line: the group's name, and the text a group that holds its text itself (as
// "# fundingSource NASA") carries on the same line.
void read_group_line(std::string_view line, std::string& group, Header& header) {
    const auto [name, value] = text::split_first_word(text::trim(line.substr(1)));
    group = name;
    const std::string lower = text::to_lower(name);
    if (value.empty() || lower.starts_with("version")) return;
    header.other_context.push_back(ContextEntry{std::string(name), {}, std::string(text::trim(value))});
}

// False only for a row that cannot be a column header, cheaply: a header names obsTime, which
// an ASCII field spells in seven letters. (Other fields may spell it with characters that fold
// to it.)
bool may_be_column_header(PsvLineScan line, const std::vector<std::string_view>& fields) {
    constexpr std::string_view kName = "obstime";
    for (const std::string_view field : fields) {
        if (field.size() == kName.size() && text::iequals_ascii(field, kName)) return true;
    }
    return !line.ascii;
}

constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

// One entry for every value of ra or dec that is no number, counting them; `entry` is its place
// in the report once made.
void note_number_left_out(std::string_view column, std::string_view value, std::size_t line_number,
                          std::string_view line, AstrometryDocument& head, std::size_t& entry) {
    constexpr std::string_view kReason = "PSV values of ra or dec that are no number left out";
    if (entry < head.skipped.size() && head.skipped[entry].reason.starts_with(kReason)) {
        ++head.skipped[entry].count;
        return;
    }
    entry = head.skipped.size();
    head.skipped.push_back(SkippedLine{
        line_number, std::string(kReason) + ": " + std::string(column) + " " + std::string(value), std::string(line)});
}

}  // namespace

std::size_t ades_psv_observations_at_most(std::string_view text) noexcept {
    // Rows of real files are far longer than this; a text of mostly blank or tiny lines must
    // not make callers reserve hundreds of bytes per line it holds.
    constexpr std::size_t kBytesPerRowAtLeast = 32;
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    return std::min(lines, text.size() / kBytesPerRowAtLeast + 1);
}

AstrometryDocument parse_ades_psv(std::string_view text, AdesVersion version, text::ProgressSink* progress) {
    // Every line could be a row: reserving that many avoids moving the rows read so far again
    // and again as the list grows.
    std::vector<Observation> observations;
    observations.reserve(ades_psv_observations_at_most(text));
    AstrometryDocument document = parse_ades_psv_appending(text, version, observations, progress);
    document.observations = std::move(observations);
    return document;
}

AstrometryDocument parse_ades_psv_appending(std::string_view text, AdesVersion version,
                                            std::vector<Observation>& observations, text::ProgressSink* progress,
                                            std::size_t first_line_number) {
    AstrometryDocument document;
    ObservationList list(observations);
    read_ades_psv(text, version, list, document, progress, first_line_number);
    return document;
}

void read_ades_psv(std::string_view text, AdesVersion version, ObservationSink& sink, AstrometryDocument& head,
                   text::ProgressSink* progress, std::size_t first_line_number) {
    head.source_format = Format::ades_psv(version);
    head.ades_version = version;

    std::string group;
    std::optional<PsvColumnPlan> plan;
    std::vector<std::string_view> fields;  // of the current line; reused from line to line
    std::string unquoted;                  // the quoted fields of the current line, unquoted
    std::size_t number_entry = kNoEntry;
    std::size_t observations = 0;

    text::LineCursor lines(text);
    std::string_view raw_line;
    std::size_t lines_to_report = text::kProgressInterval;
    std::size_t number = first_line_number - 1;
    while (lines.next(raw_line)) {
        ++number;
        if (progress != nullptr && --lines_to_report == 0) {
            progress->report(observations, lines.consumed(text));
            lines_to_report = text::kProgressInterval;
        }
        const std::string_view line = strip_psv_line_marks(raw_line);
        // Other blank lines split into one field below: '#' and '!' are no white space.
        if (line.empty()) continue;
        if (line.front() == '#') {
            read_group_line(line, group, head.header);
            continue;
        }
        if (line.front() == '!') {
            _parse_psv_header_line(head.header, group, text::trim(line.substr(1)));
            continue;
        }
        const PsvLineScan scan = split_psv_fields(line, fields, unquoted);
        // One field: a blank line, or one without "|" unless a quoted field holds it.
        if (fields.size() == 1 && line.find('|') == std::string_view::npos) {
            if (!text::trim(line).empty()) {
                head.skipped.push_back(SkippedLine{number, "PSV line without columns", std::string(raw_line)});
            }
            continue;
        }
        // A reading that wants no rows still looks at every column header: one may be refused.
        if (!plan || (may_be_column_header(scan, fields) && is_psv_column_header(fields))) {
            PsvColumnPlan table(std::vector<std::string>(fields.begin(), fields.end()));
            if (table.kind() == ObservationKind::Optical && !names_ra_and_dec(table.names())) {
                throw ConversionError("Own logic currently supports optical ADES PSV records with ra/dec only.");
            }
            report_columns(table.names(), number, raw_line, head);
            plan = std::move(table);
            continue;
        }
        if (!sink.wants_observations()) continue;
        if (fields.size() > plan->size()) {
            head.skipped.push_back(
                SkippedLine{number, "PSV row with more values than its table has columns (the rest left out)",
                            std::string(raw_line)});
        }
        if (const std::optional<std::size_t> column = plan->read_row(fields)) {
            note_number_left_out(plan->names()[*column], fields[*column], number, raw_line, head, number_entry);
        }
        ++observations;
        sink.add(plan->record(), number);
    }
    normalize_document(head);
    if (progress != nullptr) progress->report(observations, text.size());
}

}  // namespace vantiro
