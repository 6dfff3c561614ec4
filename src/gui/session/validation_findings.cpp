/*
 * Gives each validation finding the input line it concerns by reading the input once more through
 * read_whole_input. The reader's warnings are matched by position to the lines it skipped, and
 * "Observation N:" findings to the line where the Nth observation starts, as ObservationLines
 * records it. Rows that still name a line without its text then get that text from the input in
 * one pass.
 */
#include "gui/session/validation_findings.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/streaming_conversion.hpp"
#include "model/observation_sink.hpp"
#include "text/lines.hpp"

namespace vantiro::gui {
namespace {

constexpr std::string_view OBSERVATION_PREFIX = "Observation ";

// Where each observation starts.
class ObservationLines final : public ObservationSink {
public:
    // There is one entry per observation added, so index N−1 is read as where observation N
    // starts.
    void add(const Observation& /*observation*/, std::size_t line_number) override { lines_.push_back(line_number); }
    const std::vector<std::size_t>& lines() const noexcept { return lines_; }

private:
    std::vector<std::size_t> lines_;
};

// N of a finding "Observation N: …", counted from 1; nothing for other findings.
std::optional<std::size_t> observation_number(std::string_view finding) {
    if (!finding.starts_with(OBSERVATION_PREFIX)) {
        return std::nullopt;
    }
    finding.remove_prefix(OBSERVATION_PREFIX.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(finding.data(), finding.data() + finding.size(), number);
    // "Observation 12: x" gives 12; "Observation 12", "Observation :" and "Observation 12 x" give
    // nothing, as does a number too large for size_t.
    if (error != std::errc{} || end == finding.data() || end == finding.data() + finding.size() || *end != ':') {
        return std::nullopt;
    }
    return number;
}

// Gives each row that names a line but not its text the text of that line.
void fill_line_texts(std::string_view input, SkippedLines& rows) {
    std::vector<std::size_t> wanted;
    for (const SkippedLine& row : rows) {
        if (row.line_number > 0 && row.text.empty()) {
            wanted.push_back(row.line_number);
        }
    }
    if (wanted.empty()) {
        return;
    }
    // Once sorted and without duplicates, the wanted numbers are met in one pass over the lines.
    std::ranges::sort(wanted);
    const auto [unique_end, end] = std::ranges::unique(wanted);
    wanted.erase(unique_end, end);

    std::unordered_map<std::size_t, std::string_view> lines;
    text::LineCursor cursor(input);
    std::string_view line;
    std::size_t number = 0;
    // The pass stops after the last wanted line, and numbers past the input's end get no text.
    for (auto next = wanted.begin(); next != wanted.end() && cursor.next(line);) {
        if (++number == *next) {
            lines.emplace(number, line);
            ++next;
        }
    }
    for (SkippedLine& row : rows) {
        if (const auto found = lines.find(row.line_number); found != lines.end() && row.text.empty()) {
            row.text = std::string(found->second);
        }
    }
}

}  // namespace

SkippedLines locate_findings(const ExaminedInput& input, const std::vector<std::string>& findings) {
    SkippedLines rows;
    rows.reserve(findings.size());
    for (const std::string& finding : findings) {
        rows.push_back(SkippedLine{.line_number = 0, .reason = finding, .text = {}});
    }
    if (rows.empty()) {
        return rows;
    }
    ObservationLines observations;
    const AstrometryDocument head = read_whole_input(input, observations);
    // The findings begin with the reader's warnings, one for each line it skipped.
    if (head.warnings.size() == head.skipped.size()) {
        for (std::size_t i = 0; i < head.warnings.size() && i < rows.size(); ++i) {
            if (rows[i].reason == head.warnings[i]) {
                rows[i].line_number = head.skipped[i].line_number;
                rows[i].text = head.skipped[i].text;
            }
        }
    }
    for (SkippedLine& row : rows) {
        const std::optional<std::size_t> observation = observation_number(row.reason);
        // A number outside 1 to the count of observations leaves the row as it is.
        if (observation && *observation >= 1 && *observation <= observations.lines().size()) {
            row.line_number = observations.lines()[*observation - 1];
        }
    }
    fill_line_texts(input.text(), rows);
    return rows;
}

}  // namespace vantiro::gui
