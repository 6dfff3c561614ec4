/*
 * Methods of the Observation record: the identifier to show, a reset so that the record can be
 * refilled for the next line, and a test for a record with nothing in it.
 */
#include "model/document.hpp"

#include "text/whitespace.hpp"

namespace vantiro {

std::string Observation::best_id() const {
    // Priority order is permID, provID, artSat, then trkSub; the trimmed raw identifier is the
    // fallback.
    for (const CompactText* candidate : {&perm_id, &prov_id, &art_sat, &trk_sub}) {
        if (!candidate->empty()) return candidate->str();
    }
    return std::string(text::trim(raw_id));
}

void Observation::clear() noexcept {
    kind = ObservationKind::Optical;
    for (CompactText* text : {&raw_id, &perm_id, &prov_id, &trk_sub, &art_sat, &discovery, &notes, &obs_time, &mag,
                              &band, &ast_cat, &stn, &rms_ra, &rms_dec, &rms_mag, &phot_cat, &remarks, &fltr, &raw_obs80}) {
        text->clear();
    }
    // The mode is reset to "CCD" rather than left empty.
    mode = "CCD";
    ra_deg.reset();
    dec_deg.reset();
    fields.clear();
}

bool Observation::holds_no_value() const noexcept {
    // raw_id, raw_obs80, kind and mode are not looked at, so a record just reset by clear() counts
    // as holding no value.
    for (const CompactText* text : {&perm_id, &prov_id, &trk_sub, &art_sat, &discovery, &notes, &obs_time, &mag, &band,
                                    &ast_cat, &stn, &rms_ra, &rms_dec, &rms_mag, &phot_cat, &remarks, &fltr}) {
        if (!text->empty()) return false;
    }
    return !ra_deg && !dec_deg && fields.empty();
}

}  // namespace vantiro
