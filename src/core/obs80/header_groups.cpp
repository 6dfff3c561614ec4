/*
 * Reports what the single header of an 80-column file loses when later header lines overwrite it,
 * and counts the BND and NUM lines that no output keeps. after_header_line is meant to follow each
 * header line once that line has been applied to the Header, in input order. It compares the five
 * tracked values with those seen last.
 */
#include "core/obs80/header_groups.hpp"

#include <algorithm>

namespace vantiro {

bool Obs80HeaderGroups::note_unheld(std::size_t line_number, std::string_view line, SkippedLines& report) {
    constexpr std::array<std::string_view, 2> kUnheld{"BND", "NUM"};
    const auto* const keyword = std::ranges::find(kUnheld, line.substr(0, 3));
    if (keyword == kUnheld.end()) return false;
    const std::string reason = "header line " + std::string(*keyword) + " left out (no output format holds it)";
    std::size_t& entry = unheld_entries_[static_cast<std::size_t>(keyword - kUnheld.begin())];
    // The index starts past the end of any report, so a keyword's first line adds the entry. The
    // reason check makes sure the stored index still points at this keyword's entry before it is
    // counted on.
    if (entry < report.size() && report[entry].reason == reason) {
        ++report[entry].count;
    } else {
        entry = report.size();
        report.push_back(SkippedLine{line_number, reason, std::string(line)});
    }
    return true;
}

void Obs80HeaderGroups::after_header_line(const Header& header, std::size_t line_number, std::string_view line,
                                          SkippedLines& report) {
    if (note_unheld(line_number, line, report)) return;
    const std::array<const std::string*, 5> current{&header.mpc_code, &header.telescope, &header.ack,
                                                    &header.network, &header.ac2};
    constexpr std::array<std::string_view, 5> kKeywords{"COD", "TEL", "ACK", "NET", "AC2"};
    for (std::size_t at = 0; at < current.size(); ++at) {
        std::string& seen = values_[at];
        // An empty earlier value means the keyword was not yet seen. For example, COD 568 followed
        // later by COD 309 reports "COD 568" on the second COD line.
        if (!seen.empty() && seen != *current[at]) {
            report.push_back(SkippedLine{line_number,
                                         "header line replaced by a later one of its keyword (the output has one "
                                         "header): " +
                                             std::string(kKeywords[at]) + " " + seen,
                                         std::string(line)});
        }
        seen = *current[at];
    }
}

}  // namespace vantiro
