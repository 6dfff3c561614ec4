/*
 * Decides for each observation whether the target format can hold it, and records in a report what
 * is refused or dropped from it. The constructor lists the fields ADES 2022 added, but only for an
 * ADES 2017 target. admit refuses empty radar observations, and for an 80-column target refuses
 * those that obs80_cannot_hold rejects; otherwise it notes the fields that are lost. Notes are
 * grouped: each kind keeps the report index of the entry it first made and adds to that entry's
 * count while the entry is still there, so one TargetLimits should report to one list.
 */
#include "core/target_limits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/obs80/obs80_observation_lines.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "core/obs80/obs80_writer.hpp"
#include "core/psv/ades_fields.hpp"

namespace vantiro {
namespace {

// Whether an ISO time names a year before 1600, which no 80-column date reads.
bool dated_before_obs80_years(std::string_view obs_time) noexcept {
    // Only the first four characters are parsed. For "1599-06-01T00:00:00Z", from_chars reads 1599
    // and stops exactly at the fourth character, so the time is refused. A parse that fails or
    // stops early leaves the time to the other checks.
    constexpr int kFirstYear = 1600;
    constexpr std::size_t kYearDigits = 4;
    // Too short to hold a year, so not refused by this test.
    if (obs_time.size() < kYearDigits) return false;
    int year = 0;
    const auto [end, error] = std::from_chars(obs_time.data(), obs_time.data() + kYearDigits, year);
    return error == std::errc() && end == obs_time.data() + kYearDigits && year < kFirstYear;
}

// Reason texts of the report. The last two go inside the "field ... left out (...)" text that
// note_field_left_out builds.
constexpr std::string_view kEmptyRadar = "radar observation without any value left out: it would read back as none";
constexpr std::string_view kNoteNotHeld = "column 14 of an 80-column radar line holds one note code";
constexpr std::string_view kReferenceNotHeld = "columns 73-77 of an 80-column line would not read back as it";

}  // namespace

// An 80-column target has its own checks and a 2022 target holds every field, so only an ADES 2017
// target fills the lists. Each list follows ades_field_order, and lost fields are reported in that
// order.
TargetLimits::TargetLimits(Format target) : target_(target) {
    if (target.is_obs80() || target.version != AdesVersion::V2017) return;
    for (const ObservationKind kind : {ObservationKind::Optical, ObservationKind::Radar}) {
        for (const AdesFieldPlace& place : ades_field_order(kind)) {
            if (ades_field_since_2022(place.id)) newer_fields_[static_cast<std::size_t>(kind)].push_back(place.id);
        }
    }
}

// A null report gives the same decisions without the notes. An empty radar observation is refused
// before anything is noted. fltr is noted before the 80-column checks, so an observation refused
// afterwards still counts in the fltr entry.
bool TargetLimits::admit(const Observation& observation, std::size_t line, SkippedLines* report) {
    // An empty radar element is no observation to a reader (an optical one keeps its mode).
    if (observation.kind == ObservationKind::Radar && observation.holds_no_value()) {
        if (report != nullptr) report->push_back(SkippedLine{line, std::string(kEmptyRadar), {}});
        return false;
    }
    if (!observation.fltr.empty() && report != nullptr && !keeps_fltr()) note_fltr_left_out(observation, line, *report);
    if (target_.is_obs80()) {
        if (std::optional<SkippedLine> left_out = obs80_cannot_hold(observation)) {
            // obs80_cannot_hold leaves the line at 0; it is set here so the entry points at the
            // observation's input line.
            left_out->line_number = line;
            if (report != nullptr) report->push_back(std::move(*left_out));
            return false;
        }
        // The observation is still written; only its reference is noted as lost, when
        // obs80_reference gives no text for it.
        if (report != nullptr && observation.kind == ObservationKind::Optical && observation.fields.has(AdesFieldId::ref) &&
            obs80_reference(observation).empty()) {
            note_field_left_out(AdesFieldId::ref, kReferenceNotHeld,
                                observation.fields.get(AdesFieldId::ref), observation, line, *report);
        }
        // A note is reported lost only when no column-14 code comes from it and the line is not
        // written again as it was read.
        if (report != nullptr && observation.kind == ObservationKind::Radar && !observation.notes.empty() &&
            obs80_radar_note(observation).empty() && !_can_reuse_raw_obs80(observation)) {
            note_field_left_out(AdesFieldId::notes, kNoteNotHeld, observation.notes.view(), observation, line, *report);
        }
        return true;
    }
    // ADES 2017 target: each 2022 field with a non-empty value counts once in that field's entry,
    // and the observation is written without it.
    for (const AdesFieldId id : newer_fields_[static_cast<std::size_t>(observation.kind)]) {
        const std::string_view value = ades_field_value(observation, id, number_);
        if (!value.empty() && report != nullptr) {
            note_field_left_out(id, "ADES 2017 has no such field", value, observation, line, *report);
        }
    }
    return true;
}

// The declination field of an 80-column line has two digits of degrees: a wider one would be cut
// with the line, and the line would no longer read back.
std::optional<SkippedLine> TargetLimits::obs80_cannot_hold(const Observation& observation) {
    const auto left_out = [&](std::string reason, std::string_view detail = {}) {
        std::string example = observation.best_id();
        if (!detail.empty()) example += " (" + std::string(detail) + ")";
        return SkippedLine{0, std::move(reason), std::move(example)};
    };
    // The checks run in order, and the first that fails gives the reason.
    if (observation.obs_time.empty()) {
        return left_out("observation without obsTime left out: an 80-column line needs a date");
    }
    if (dated_before_obs80_years(observation.obs_time.view())) {
        return left_out("observation dated before 1600 left out: an 80-column date reads the years from 1600 on");
    }
    // Stations 244 and 275 may give the star's position instead, which the full lines print.
    if (observation.kind == ObservationKind::Optical && (!observation.ra_deg || !observation.dec_deg) &&
        !observation.fields.has(AdesFieldId::raStar)) {
        return left_out("observation without ra or dec left out: an 80-column line needs a position");
    }
    // Width the formatted declination is tested against. Requiring dec*3600 to be finite keeps
    // infinite values, and values whose arcseconds overflow, away from deg_to_dec_sexagesimal.
    constexpr std::size_t kDeclinationWidth = 12;
    const std::optional<double> dec = observation.dec_deg;
    // Only a declination near 100 degrees needs the field formatted to tell (the writer formats it again).
    if (dec && std::fabs(*dec) >= 99.9 && std::isfinite(*dec * 3600) &&
        deg_to_dec_sexagesimal(*dec).size() > kDeclinationWidth) {
        return left_out(
            "observation with a declination of 100 degrees or more left out: an 80-column line holds two digits of "
            "degrees");
    }
    if (!art_sat_fits_obs80(observation)) {
        return left_out(
            "observation whose artSat does not fit columns 1-12 left out: an 80-column identifier holds letters, digits "
            "and blanks that read as a designation");
    }
    // A line read from an 80-column text is written again as it was read.
    if (needs_full_obs80_lines(observation) && !_can_reuse_raw_obs80(observation)) {
        // lines_ is scratch reused across observations for the trial lines. A non-empty refusal
        // becomes the entry's detail.
        const std::string refusal = full_obs80_lines_refusal(observation, lines_);
        if (!refusal.empty()) {
            return left_out(
                "observation the 80-column line printer refuses left out: its lines would not read back as it", refusal);
        }
    }
    return std::nullopt;
}

// A PSV `fltr` column is no ADES field: only a PSV 2022 table keeps it, as its producers do.
bool TargetLimits::keeps_fltr() const noexcept { return target_ == Format::ades_psv(AdesVersion::V2022); }

// An entry is counted only while its saved index is inside the report and the entry there starts
// with the same "field X left out (why)" text. A report that was cleared or replaced gets a new
// entry. Example: two observations carrying the same 2022 field give one entry that shows the
// first one's value and id, with its count raised once.
void TargetLimits::note_field_left_out(AdesFieldId id, std::string_view why, std::string_view value,
                                       const Observation& observation, std::size_t line, SkippedLines& report) {
    const std::string kind = "field " + std::string(ades_field_name(id)) + " left out (" + std::string(why) + ")";
    const auto entry = std::ranges::find(field_entries_, id, &FieldEntry::field);
    if (entry != field_entries_.end() && entry->index < report.size() && report[entry->index].reason.starts_with(kind)) {
        ++report[entry->index].count;
        return;
    }
    field_entries_.push_back(FieldEntry{id, report.size()});
    report.push_back(SkippedLine{line, kind + ": " + std::string(value) + " of " + observation.best_id(), {}});
}

// fltr_entry_ starts at the largest size_t, so the first call always makes the entry. Later calls
// count in it while that index still holds the fltr entry.
void TargetLimits::note_fltr_left_out(const Observation& observation, std::size_t line, SkippedLines& report) {
    if (fltr_entry_ < report.size() && report[fltr_entry_].reason.starts_with(kFltrLeftOut)) {
        ++report[fltr_entry_].count;
        return;
    }
    fltr_entry_ = report.size();
    report.push_back(
        SkippedLine{line, std::string(kFltrLeftOut) + ": fltr " + observation.fltr.str() + " of " + observation.best_id(), {}});
}

}  // namespace vantiro
