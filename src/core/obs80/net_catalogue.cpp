/*
 * Maps a report's NET header value to an ADES astCat code and writes that code into optical
 * observations left without one. net_catalogue reduces both the value and each table spelling to
 * capitals and digits and takes the first spelling that matches. HeaderCatalogue::fill is called
 * once per observation in input order. It caches the code for the current NET value and keeps one
 * changed-lines entry for each run of observations under that value.
 */
#include "core/obs80/net_catalogue.hpp"

#include <array>

#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// A name as the table compares it: ASCII letters in capitals and digits, nothing else.
std::string squeezed(std::string_view name) {
    // "Gaia DR2", "gaia_dr2" and "GAIA-DR2" all become "GAIADR2". "Gaia+DR2" gives an empty key,
    // which net_catalogue reads as no catalogue name.
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key += c;
        } else if (c != ' ' && c != '-' && c != '.' && c != '_' && c != '/') {
            return {};  // any other character: no catalogue name
        }
    }
    return key;
}

struct CatalogueName {
    std::string_view written;  // as observers write it on the NET line
    std::string_view code;     // the ADES astCat code
};

// The names of the catalogues of 80-column column 72 as the MPC lists them, the spellings seen on
// NET lines, and the ADES codes themselves.
constexpr std::array kCatalogueNames{
    CatalogueName{"USNO-A1.0", "USNOA1"},      CatalogueName{"USNO-SA1.0", "USNOSA1"},
    CatalogueName{"USNO-A2.0", "USNOA2"},      CatalogueName{"USNO-SA2.0", "USNOSA2"},
    CatalogueName{"USNO-A2", "USNOA2"},        CatalogueName{"USNO-SA2", "USNOSA2"},
    CatalogueName{"UCAC-1", "UCAC1"},          CatalogueName{"Tycho-1", "Tyc1"},
    CatalogueName{"Tycho", "Tyc1"},            CatalogueName{"Tycho-2", "Tyc2"},
    CatalogueName{"GSC-1.0", "GSC1.0"},        CatalogueName{"GSC-1.1", "GSC1.1"},
    CatalogueName{"GSC-1.2", "GSC1.2"},        CatalogueName{"GSC-2.2", "GSC2.2"},
    CatalogueName{"ACT", "ACT"},               CatalogueName{"GSC-ACT", "GSCACT"},
    CatalogueName{"SDSS-DR8", "SDSS8"},        CatalogueName{"USNO-B1.0", "USNOB1"},
    CatalogueName{"USNO-B1", "USNOB1"},        CatalogueName{"PPM", "PPM"},
    CatalogueName{"UCAC-4", "UCAC4"},          CatalogueName{"UCAC-2", "UCAC2"},
    CatalogueName{"USNO-B2.0", "USNOB2"},      CatalogueName{"PPMXL", "PPMXL"},
    CatalogueName{"UCAC-3", "UCAC3"},          CatalogueName{"NOMAD", "NOMAD"},
    CatalogueName{"CMC-14", "CMC14"},          CatalogueName{"Hipparcos 2", "Hip2"},
    CatalogueName{"Hipparcos", "Hip1"},        CatalogueName{"GSC", "GSC"},
    CatalogueName{"AC", "AC"},                 CatalogueName{"SAO 1984", "SAO1984"},
    CatalogueName{"SAO", "SAO"},               CatalogueName{"AGK 3", "AGK3"},
    CatalogueName{"FK4", "FK4"},               CatalogueName{"ACRS", "ACRS"},
    CatalogueName{"Lick Gaspra", "LickGas"},   CatalogueName{"Ida93", "Ida93"},
    CatalogueName{"Perth 70", "Perth70"},      CatalogueName{"COSMOS/UKST", "COSMOS"},
    CatalogueName{"COSMOS", "COSMOS"},         CatalogueName{"Yale", "Yale"},
    CatalogueName{"2MASS", "2MASS"},           CatalogueName{"GSC-2.3", "GSC2.3"},
    CatalogueName{"SDSS-DR7", "SDSS7"},        CatalogueName{"SST-RC1", "SSTRC1"},
    CatalogueName{"MPOSC3", "MPOSC3"},         CatalogueName{"CMC-15", "CMC15"},
    CatalogueName{"SST-RC4", "SSTRC4"},        CatalogueName{"URAT-1", "URAT1"},
    CatalogueName{"URAT-2", "URAT2"},          CatalogueName{"Gaia-DR1", "Gaia1"},
    CatalogueName{"Gaia-DR2", "Gaia2"},        CatalogueName{"Gaia-DR3", "Gaia3"},
    CatalogueName{"Gaia-EDR3", "Gaia3E"},      CatalogueName{"UCAC-5", "UCAC5"},
    CatalogueName{"ATLAS-2", "ATLAS2"},        CatalogueName{"ATLAS-RefCat2", "ATLAS2"},
    CatalogueName{"RefCat2", "ATLAS2"},        CatalogueName{"IHW", "IHW"},
    CatalogueName{"PS1 DR1", "PS1_DR1"},       CatalogueName{"Pan-STARRS DR1", "PS1_DR1"},
    CatalogueName{"Pan-STARRS1 DR1", "PS1_DR1"}, CatalogueName{"PS1 DR2", "PS1_DR2"},
    CatalogueName{"Pan-STARRS DR2", "PS1_DR2"}, CatalogueName{"Pan-STARRS1 DR2", "PS1_DR2"},
    CatalogueName{"Gaia_Int", "Gaia_Int"},     CatalogueName{"GZ", "GZ"},
    CatalogueName{"UBSC", "UBSC"},             CatalogueName{"Gaia_2016", "Gaia_2016"},
    // The codes not spelled out above ("UCAC4", "Gaia2", "Tyc2", ...).
    CatalogueName{"USNOA1", "USNOA1"},         CatalogueName{"USNOSA1", "USNOSA1"},
    CatalogueName{"Tyc1", "Tyc1"},             CatalogueName{"Tyc2", "Tyc2"},
    CatalogueName{"SDSS8", "SDSS8"},           CatalogueName{"USNOB2", "USNOB2"},
    CatalogueName{"Hip2", "Hip2"},             CatalogueName{"Hip1", "Hip1"},
    CatalogueName{"LickGas", "LickGas"},       CatalogueName{"Perth70", "Perth70"},
    CatalogueName{"SDSS7", "SDSS7"},           CatalogueName{"Gaia1", "Gaia1"},
    CatalogueName{"Gaia2", "Gaia2"},           CatalogueName{"Gaia3", "Gaia3"},
    CatalogueName{"Gaia3E", "Gaia3E"},
};

// There is one reason per outcome: a code was found, there is no NET value at all, or the NET
// value is not in the table.
std::string reason_for(std::string_view network, std::optional<std::string_view> code) {
    if (code) {
        return "astCat " + std::string(*code) + " taken from the header line NET " + std::string(network) +
               " (column 72 blank)";
    }
    if (network.empty()) return "astCat UNK written (column 72 blank, and no NET header line names the catalogue)";
    return "astCat UNK written (column 72 blank, and the header line NET " + std::string(network) +
           " names no catalogue known)";
}

}  // namespace

std::optional<std::string_view> net_catalogue(std::string_view network) {
    // A blank value, or one containing a character that squeezed rejects, gives an empty key and
    // names nothing.
    const std::string key = squeezed(text::trim(network));
    if (key.empty()) return std::nullopt;
    // Every spelling is squeezed anew on each call, and the first match wins. "USNO-A2" squeezes
    // to "USNOA2", so the bare code written on a NET line matches too. The returned view points
    // into a literal of the table.
    for (const CatalogueName& name : kCatalogueNames) {
        if (squeezed(name.written) == key) return name.code;
    }
    return std::nullopt;
}

void HeaderCatalogue::fill(Observation& observation, const Header& header, std::size_t line_number,
                           SkippedLines& changed) {
    // Only submission readings fill. Only optical observations are filled, and only when column 72
    // left astCat empty.
    if (!active_ || observation.kind != ObservationKind::Optical || !observation.ast_cat.empty()) return;
    const std::string_view network = text::trim(header.network);
    // The lookup runs again only for the first observation or when the trimmed NET value changes.
    // A change also starts a new report entry, so NET A, then B, then A gives three entries.
    if (!known_ || network != network_) {
        // The value is copied into a string, so it keeps the old text when a later NET line
        // rewrites header.network.
        network_ = network;
        code_ = net_catalogue(network);
        known_ = true;
        reported_ = false;
    }
    observation.ast_cat = code_.value_or(kUnknownCatalogue);
    if (!report_) return;
    // One entry for every run of observations under the same NET line, counting them.
    if (reported_ && entry_ < changed.size()) {
        ++changed[entry_].count;
        return;
    }
    // The example is the first line of raw_obs80. When there is no newline, find returns npos and
    // substr keeps the whole text.
    const std::string_view lines = observation.raw_obs80.view();
    changed.push_back(
        SkippedLine{line_number, reason_for(network, code_), std::string(lines.substr(0, lines.find('\n')))});
    entry_ = changed.size() - 1;
    reported_ = true;
}

}  // namespace vantiro
