#include "core/obs80/header_groups.hpp"

namespace vantiro {

void Obs80HeaderGroups::after_header_line(const Header& header, std::size_t line_number, std::string_view line,
                                          SkippedLines& report) {
    const std::array<const std::string*, 5> current{&header.mpc_code, &header.telescope, &header.ack,
                                                    &header.network, &header.ac2};
    constexpr std::array<std::string_view, 5> kKeywords{"COD", "TEL", "ACK", "NET", "AC2"};
    for (std::size_t at = 0; at < current.size(); ++at) {
        std::string& seen = values_[at];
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
