/*
 * Feeds observations the compact line cannot fully hold to the obs80 layer's line printer.
 * needs_full_obs80_lines makes the decision. print_lines builds OpticalValues or RadarValues from
 * trimmed fields, defaulting mode to "CCD" and the catalogue to "UNK", and discards packing
 * warnings. full_obs80_lines_refusal prints into a scratch buffer only to report the printer's
 * refusal message. append_full_obs80_lines prints for real, removes the last line feed and, for an
 * optical observation, blanks the flag columns of the second line. It returns 0 when the printer
 * throws.
 */
#include "core/obs80/obs80_observation_lines.hpp"

#include <array>
#include <initializer_list>
#include <ostream>

#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/psv/ades_fields.hpp"
#include "core/psv/ades_record.hpp"
#include "obs80/codes.hpp"
#include "obs80/designation.hpp"
#include "obs80/line_printer.hpp"
#include "obs80/print_error.hpp"
#include "obs80/print_fields.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The fields the compact line writer has no column for.
constexpr std::array kLineOnlyFields{
    AdesFieldId::sys,      AdesFieldId::ctr,     AdesFieldId::pos1,    AdesFieldId::pos2,     AdesFieldId::pos3,
    AdesFieldId::prog,     AdesFieldId::raStar,  AdesFieldId::decStar, AdesFieldId::deltaRA,  AdesFieldId::deltaDec,
    AdesFieldId::ref,      AdesFieldId::subFrm,  AdesFieldId::deprecated, AdesFieldId::precTime,
    AdesFieldId::precRA,   AdesFieldId::precDec,
};

// The precisions of the compact layout: a millionth of a day, 0.01 s of RA, 0.1" of Dec.
constexpr obs80::Precisions kCompactPrecisions{1, 0.01, 0.1};

// Packing warnings have no reader here: the compact writer tells about the identifier.
class DiscardedReport final : public std::ostream {
public:
    // With no stream buffer, the stream is in a failed state, and everything written to it is
    // dropped.
    DiscardedReport() : std::ostream(nullptr) {}
};

std::string_view field(const Observation& observation, AdesFieldId id) {
    return text::trim(observation.fields.get(id));
}

// The identifiers as the record gives them: an observation without any takes its raw id as trkSub.
struct Identifiers {
    std::string_view perm_id;
    std::string_view prov_id;
    std::string_view trk_sub;
};

Identifiers identifiers_of(const Observation& observation, bool include_provisional_with_number) {
    const std::string_view perm_id = text::trim(observation.perm_id);
    // The provisional designation is dropped only when the flag is off and permID is non-empty.
    const bool prov = include_provisional_with_number || observation.perm_id.empty();
    return {perm_id, prov ? text::trim(observation.prov_id) : std::string_view(),
            text::trim(has_ades_identifier(observation) ? observation.trk_sub.view() : observation.raw_id.view())};
}

// The observer's position and a radar measurement are numbers: a line holding another text in
// their columns would not read back.
void require_numbers(const Observation& observation, std::initializer_list<AdesFieldId> ids) {
    // An empty value passes; any other value must parse as a number, otherwise PrintError names
    // the field and the value.
    for (const AdesFieldId id : ids) {
        const std::string_view value = field(observation, id);
        if (!value.empty() && !text::parse_double(value)) {
            throw obs80::PrintError(std::string(ades_field_name(id)) + " '" + std::string(value) + "' is no number");
        }
    }
}

std::size_t print_optical(std::string& out, const Observation& observation, bool include_provisional_with_number,
                          std::ostream& warnings) {
    require_numbers(observation, {AdesFieldId::pos1, AdesFieldId::pos2, AdesFieldId::pos3});
    const Identifiers ids = identifiers_of(observation, include_provisional_with_number);
    // The compact line reduces the angle to one turn too: a larger one would not fit the columns.
    const std::string ra = _num(observation.ra_deg ? std::optional(right_ascension_within_a_turn(*observation.ra_deg))
                                                   : std::nullopt,
                                8);
    const std::string dec = _num(observation.dec_deg, 8);
    const std::string_view mode = text::trim(observation.mode);
    const std::string_view ast_cat = text::trim(observation.ast_cat);
    const obs80::OpticalValues values{
        .element = "optical",
        .art_sat = text::trim(observation.art_sat), .perm_id = ids.perm_id, .prov_id = ids.prov_id,
        .trk_sub = ids.trk_sub,
        .disc = text::trim(observation.discovery), .notes = text::trim(observation.notes),
        .prog = field(observation, AdesFieldId::prog),
        .mode = mode.empty() ? std::string_view("CCD") : mode,
        .deprecated = field(observation, AdesFieldId::deprecated), .sub_frm = field(observation, AdesFieldId::subFrm),
        .sys = field(observation, AdesFieldId::sys), .pos1 = field(observation, AdesFieldId::pos1),
        .pos2 = field(observation, AdesFieldId::pos2), .pos3 = field(observation, AdesFieldId::pos3),
        .obs_time = text::trim(observation.obs_time), .prec_time = field(observation, AdesFieldId::precTime),
        .prec_ra = field(observation, AdesFieldId::precRA), .prec_dec = field(observation, AdesFieldId::precDec),
        .stn = text::trim(observation.stn), .ra = ra, .dec = dec,
        .ra_star = field(observation, AdesFieldId::raStar), .dec_star = field(observation, AdesFieldId::decStar),
        .delta_ra = field(observation, AdesFieldId::deltaRA), .delta_dec = field(observation, AdesFieldId::deltaDec),
        .mag = text::trim(observation.mag), .band = text::trim(observation.band),
        // A blank column 72 reads as "UNK".
        .ast_cat = ast_cat.empty() ? std::string_view("UNK") : ast_cat,
        .ref = obs80_reference(observation),
    };
    return obs80::print_optical_lines(out, values, kCompactPrecisions, warnings);
}

std::size_t print_radar(std::string& out, const Observation& observation, bool include_provisional_with_number,
                        std::ostream& warnings) {
    // The radar values are checked before any line is printed.
    require_numbers(observation, {AdesFieldId::delay, AdesFieldId::rmsDelay, AdesFieldId::doppler,
                                  AdesFieldId::rmsDoppler, AdesFieldId::frq});
    const Identifiers ids = identifiers_of(observation, include_provisional_with_number);
    const obs80::RadarValues values{
        .element = "radar",
        .perm_id = ids.perm_id, .prov_id = ids.prov_id, .trk_sub = ids.trk_sub,
        .disc = text::trim(observation.discovery), .notes = obs80_radar_note(observation),
        .obs_time = text::trim(observation.obs_time), .com = field(observation, AdesFieldId::com),
        .delay = field(observation, AdesFieldId::delay), .rms_delay = field(observation, AdesFieldId::rmsDelay),
        .doppler = field(observation, AdesFieldId::doppler),
        .rms_doppler = field(observation, AdesFieldId::rmsDoppler), .frq = field(observation, AdesFieldId::frq),
        .trx = field(observation, AdesFieldId::trx), .rcv = field(observation, AdesFieldId::rcv),
        .ref = field(observation, AdesFieldId::ref),
    };
    return obs80::print_radar_lines(out, values, warnings);
}

// The second line of a satellite or roving observation leaves the discovery and note columns
// blank: they belong to the observation, which its first line states.
void blank_second_line_flags(std::string& out, std::size_t start) {
    // This looks for the end of the first line printed after `start`. Output of a single line has
    // no break there, so it is left alone.
    const std::size_t second = out.find('\n', start);
    if (second == std::string::npos) return;
    const std::string_view line = std::string_view(out).substr(second + 1);
    // The check requires the first 14 bytes to be ASCII so that bytes 12 and 13 are columns 13 and
    // 14; a shorter or non-ASCII line is left as it is.
    if (line.size() < 14 || !text::is_ascii(line.substr(0, 14))) return;
    out.replace(second + 1 + 12, 2, "  ");
}

std::size_t print_lines(std::string& out, const Observation& observation, bool include_provisional_with_number) {
    DiscardedReport warnings;
    return observation.kind == ObservationKind::Radar
               ? print_radar(out, observation, include_provisional_with_number, warnings)
               : print_optical(out, observation, include_provisional_with_number, warnings);
}

}  // namespace

std::string full_obs80_lines_refusal(const Observation& observation, std::string& scratch) {
    // The buffer is cleared on every call so that trial lines do not pile up across observations.
    scratch.clear();
    try {
        print_lines(scratch, observation, true);
    } catch (const obs80::PrintError& error) {
        return error.what();
    } catch (const obs80::DesignationError&) {
        // The identifier is the compact line's to write.
    }
    return {};
}

bool needs_full_obs80_lines(const Observation& observation) noexcept {
    // A radar observation always needs the full lines; an observation with no extra fields never
    // does.
    if (observation.kind == ObservationKind::Radar) return true;
    if (observation.fields.empty()) return false;
    for (const AdesFieldId id : kLineOnlyFields) {
        if (observation.fields.has(id)) return true;
    }
    return false;
}

std::size_t append_full_obs80_lines(std::string& out, const Observation& observation,
                                    bool include_provisional_with_number) {
    // The start position lets the second line be found among this observation's text only.
    const std::size_t start = out.size();
    std::size_t lines = 0;
    try {
        lines = print_lines(out, observation, include_provisional_with_number);
    } catch (const obs80::PrintError&) {
        return 0;
    } catch (const obs80::DesignationError&) {
        return 0;
    }
    // This removes the line feed after the last line so the caller can join observations itself.
    out.pop_back();  // the final line feed
    if (observation.kind == ObservationKind::Optical) blank_second_line_flags(out, start);
    return lines;
}

bool art_sat_fits_obs80(const Observation& observation) {
    const std::string_view art_sat = text::trim(observation.art_sat);
    // An empty artSat, or a radar observation, never blocks the write.
    if (art_sat.empty() || observation.kind != ObservationKind::Optical) return true;
    const bool has_designation = !text::trim(observation.perm_id).empty() || !text::trim(observation.prov_id).empty() ||
                                 !text::trim(observation.trk_sub).empty();
    const bool full = needs_full_obs80_lines(observation);
    // A compact line with a designation writes that designation in columns 1-12, so the artSat
    // name is not written there.
    if (has_designation && !full) return true;
    // The second argument is true only for full lines that carry an observer's position.
    return obs80::identifier_field_reads_back(obs80::art_sat_field(art_sat), full && observation.fields.has(AdesFieldId::pos1));
}

std::string_view obs80_reference(const Observation& observation) {
    const std::string_view ref = field(observation, AdesFieldId::ref);
    // A reference that would not read back is written blank rather than changed.
    return ref.empty() || obs80::reference_reads_back(ref) ? ref : std::string_view();
}

std::string_view obs80_radar_note(const Observation& observation) {
    const std::string_view notes = text::trim(observation.notes);
    // Only a note that is one of `valid_notes` is kept.
    return obs80::is_character_of(notes, obs80::valid_notes) ? notes : std::string_view();
}

}  // namespace vantiro
