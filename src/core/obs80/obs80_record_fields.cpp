/*
 * Builds, once for each combination of observation kind, form and whether the own column reader
 * ran, a table of the ADES fields a decoded 80-column line may set. Obs80FieldStore stores values
 * through that table. A store is made over an observation whose kind is already set. Its optical,
 * position and radar methods pass decoded texts to put, which trims them, drops unwanted or empty
 * ones and hands the rest to assign_any_ades_field. For a pair, the first line's method runs on
 * the pending observation and the second line's method adds to it later.
 */
#include "core/obs80/obs80_record_fields.hpp"

#include <array>

#include "core/psv/ades_fields.hpp"
#include "obs80/decoded_values.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

using Id = AdesFieldId;

// Whether the own column reader fills the field.
bool read_by_columns(Id id) { return id != Id::mode && id != Id::notes && ades_member_of(id).has_value(); }

// For each field: whether an observation of `kind` takes it from the decoded line.
Obs80FieldStore::Wanted wanted_of(ObservationKind kind, Obs80Fields fields, bool by_columns) {
    // Starts all false, so a field missing from the kind's ADES order is never stored.
    Obs80FieldStore::Wanted wanted{};
    for (const AdesFieldPlace& place : ades_field_order(kind)) {
        const bool in_form = !place.archive_only || fields == Obs80Fields::Archive;
        // Example: an archive-only field stays false in the Submission form. Mode in an optical
        // table with by_columns stays true, since read_by_columns excludes it.
        wanted[static_cast<std::size_t>(place.id)] = in_form && !(by_columns && read_by_columns(place.id));
    }
    return wanted;
}

}  // namespace

const Obs80FieldStore::Wanted& Obs80FieldStore::wanted_fields(ObservationKind kind, Obs80Fields fields,
                                                              bool by_columns) {
    // Every combination, built once: kind, form, and whether the columns were read.
    static const std::array<Wanted, 8> tables = [] {
        std::array<Wanted, 8> all{};
        for (std::size_t at = 0; at < all.size(); ++at) {
            all[at] = wanted_of(at & 4 ? ObservationKind::Radar : ObservationKind::Optical,
                                at & 2 ? Obs80Fields::Archive : Obs80Fields::Submission, (at & 1) != 0);
        }
        return all;
    }();
    // The index has bit 4 for radar, bit 2 for the Archive form and bit 1 for by_columns, so a
    // radar archive store whose columns were not read uses table 6. Every kind other than Radar
    // shares the optical tables.
    return tables[(kind == ObservationKind::Radar ? 4 : 0) + (fields == Obs80Fields::Archive ? 2 : 0) + (by_columns ? 1 : 0)];
}

void Obs80FieldStore::put(Id id, std::string_view value) {
    if (!wanted(id)) return;
    const std::string_view trimmed = text::trim(value);
    // An empty value leaves the field as it was, except notes: an empty note clears the column
    // reader's note, as when optical passes an empty note because the note is a program code.
    if (trimmed.empty()) {
        if (id == Id::notes) observation_.notes.clear();
        return;
    }
    assign_any_ades_field(observation_, id, trimmed);
}

void Obs80FieldStore::put_precision(Id id, double precision) {
    if (wanted(id)) put(id, obs80::precision_value_text(precision));
}

void Obs80FieldStore::common(const obs80::DecodedLine& line, std::string_view notes, std::string_view ast_cat,
                             std::string_view ref) {
    put(Id::subFmt, obs80::line_format);
    put(Id::notes, notes);
    put(Id::astCat, ast_cat);
    put(Id::ref, ref);
    put(Id::disc, line.disc);
    put(Id::stn, line.stn);
    if (wanted(Id::obsTime)) put(Id::obsTime, line.time.timestamp());
    put_precision(Id::precTime, line.time.prec_time);
    const obs80::Designation& id = line.designation;
    if (id.perm_id) put(Id::permID, *id.perm_id);
    if (id.prov_id) put(Id::provID, *id.prov_id);
    if (id.trk_sub) put(Id::trkSub, *id.trk_sub);
}

void Obs80FieldStore::optical(const obs80::DecodedLine& line, const obs80::OpticalCodes& codes) {
    common(line, codes.note_is_prog ? std::string_view() : line.notes, codes.ast_cat, codes.ref);
    put(Id::mag, line.mag);
    if (codes.band) put(Id::band, *codes.band);
    put(Id::ra, line.ra.degrees);
    put_precision(Id::precRA, line.ra.value.prec);
    put(Id::dec, line.dec.degrees);
    put_precision(Id::precDec, line.dec.value.prec);
    put(Id::mode, codes.mode);
    put(Id::deprecated, codes.deprecated);
    put(Id::subFrm, codes.sub_frm);
    put(Id::prog, codes.prog);
}

void Obs80FieldStore::position(const obs80::DecodedLine& second) {
    put(Id::sys, second.sys);
    put(Id::ctr, obs80::observer_centre);
    put(Id::pos1, second.pos1);
    put(Id::pos2, second.pos2);
    put(Id::pos3, second.pos3);
}

void Obs80FieldStore::radar_first(const obs80::DecodedLine& first) {
    // A radar pair keeps its reference as written in columns 72-77.
    common(first, first.notes, text::slice(first.packedref, 0, 1), first.packedref);
    put(Id::delay, first.delay);
    put(Id::doppler, first.shift);
    put(Id::frq, first.frq);
    put(Id::trx, first.trx);
}

void Obs80FieldStore::radar_second(const obs80::DecodedLine& second) {
    // An S in the second line's column gives com 0, and any other value gives 1.
    put(Id::com, second.sc == "S" ? "0" : "1");
    put(Id::rmsDelay, second.rms_delay);
    put(Id::rmsDoppler, second.rms_doppler);
    put(Id::rcv, second.stn);
}

}  // namespace vantiro
