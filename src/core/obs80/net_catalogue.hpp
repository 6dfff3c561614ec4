#pragma once
// The star catalogue an 80-column report names on its NET line, as an ADES astCat code, for the
// observation lines whose column 72 is blank (as a submission leaves it).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "model/document.hpp"

namespace vantiro {

// The ADES catalogue code a NET value names ("UCAC-4" -> "UCAC4", "Gaia DR2" -> "Gaia2"), or
// nothing when it names no catalogue the table knows. Letter case, blanks, hyphens, points,
// slashes and underscores do not matter ("GAIA-DR2", "Gaia DR2" and "gaia_dr2" are one name).
std::optional<std::string_view> net_catalogue(std::string_view network);

// The code a submission writes when the report does not say which catalogue it used.
inline constexpr std::string_view kUnknownCatalogue = "UNK";

// Fills astCat of the optical observations whose column 72 is blank, in the submission form
// (which requires astCat): the catalogue of the report's NET line, else "UNK". The archive form
// keeps column 72 as it stands. With `report`, each observation so filled is counted in the
// changed-lines report, one entry per catalogue and reason; a reading for an 80-column output,
// which reuses the lines themselves, has nothing to report.
class HeaderCatalogue {
public:
    HeaderCatalogue(bool submission, bool report) noexcept : active_(submission), report_(report) {}

    // `line_number` is the observation's first input line; its 80-column line (raw_obs80) is the
    // report's example.
    void fill(Observation& observation, const Header& header, std::size_t line_number, SkippedLines& changed);

private:
    bool active_;
    bool report_;
    // The NET value of the last observation filled, its catalogue, and where its report entry stands.
    std::string network_;
    std::optional<std::string_view> code_;
    bool known_ = false;  // network_ and code_ are set
    std::size_t entry_ = 0;
    bool reported_ = false;  // entry_ counts the run
};

}  // namespace vantiro
