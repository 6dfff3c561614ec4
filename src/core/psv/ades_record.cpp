/*
 * Maps ADES field names to Observation members and back: ades_field_named looks a name up in a
 * fixed table, ades_text_member gives the member a text field lives in, and assign_ades_field and
 * ades_field_value store and read through them, with ra and dec held as numbers.
 * _obs_from_ades_dict and _ades_dict_from_obs run whole records through these steps, and
 * finish_ades_observation adds the defaults after all fields. is_psv_column_header recognises a
 * table's column line by its names.
 */
#include "core/psv/ades_record.hpp"

#include <utility>

#include "core/psv/ades_fields.hpp"
#include "text/case.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro {

// The order must match the values AdesValues builds, since _ades_dict_from_obs pairs the two by
// index.
const std::vector<std::string_view> PSV_COLUMNS = {
    "permID", "provID", "trkSub", "artSat", "mode", "stn",  "obsTime", "ra",    "dec",
    "rmsRA",  "rmsDec", "astCat", "mag",    "rmsMag", "band", "photCat", "notes", "remarks",
};

namespace {

struct NamedField {
    std::string_view name;
    AdesField field;
};

// Holds fltr and disc beside the PSV columns; looked up by exact, case-sensitive comparison.
constexpr NamedField kNamedFields[] = {
    {"permID", AdesField::PermId}, {"provID", AdesField::ProvId},   {"trkSub", AdesField::TrkSub},
    {"artSat", AdesField::ArtSat}, {"mode", AdesField::Mode},       {"stn", AdesField::Stn},
    {"obsTime", AdesField::ObsTime}, {"ra", AdesField::Ra},         {"dec", AdesField::Dec},
    {"rmsRA", AdesField::RmsRa},   {"rmsDec", AdesField::RmsDec},   {"astCat", AdesField::AstCat},
    {"mag", AdesField::Mag},       {"rmsMag", AdesField::RmsMag},   {"band", AdesField::Band},
    {"fltr", AdesField::Fltr},     {"photCat", AdesField::PhotCat}, {"notes", AdesField::Notes},
    {"remarks", AdesField::Remarks}, {"disc", AdesField::Disc},
};

// Which of the names a column header needs a field stands for, in any letter case.
struct HeaderName {
    bool obs_time = false;
    bool coordinate = false;  // ra or dec, or a radar measurement: delay or doppler
};

// ASCII fields (the usual case) compare byte-wise; others through full case folding.
HeaderName header_name_of(std::string_view field) {
    // "ObsTime" matches byte-wise here; a field with a non-ASCII byte is case folded first and its
    // folded form compared.
    if (text::is_ascii(field)) {
        return {text::iequals_ascii(field, "obstime"),
                text::iequals_ascii(field, "ra") || text::iequals_ascii(field, "dec") ||
                    text::iequals_ascii(field, "delay") || text::iequals_ascii(field, "doppler")};
    }
    const std::string folded = text::casefold(field);
    return {folded == "obstime", folded == "ra" || folded == "dec" || folded == "delay" || folded == "doppler"};
}

}  // namespace

CompactText Observation::*ades_text_member(AdesField field) noexcept {
    switch (field) {
        case AdesField::PermId: return &Observation::perm_id;
        case AdesField::ProvId: return &Observation::prov_id;
        case AdesField::TrkSub: return &Observation::trk_sub;
        case AdesField::ArtSat: return &Observation::art_sat;
        case AdesField::Mode: return &Observation::mode;
        case AdesField::Stn: return &Observation::stn;
        case AdesField::ObsTime: return &Observation::obs_time;
        case AdesField::RmsRa: return &Observation::rms_ra;
        case AdesField::RmsDec: return &Observation::rms_dec;
        case AdesField::AstCat: return &Observation::ast_cat;
        case AdesField::Mag: return &Observation::mag;
        case AdesField::RmsMag: return &Observation::rms_mag;
        // fltr shares band's member, which is why callers drop it when a band value is present.
        case AdesField::Band:
        case AdesField::Fltr: return &Observation::band;
        case AdesField::PhotCat: return &Observation::phot_cat;
        case AdesField::Notes: return &Observation::notes;
        case AdesField::Remarks: return &Observation::remarks;
        case AdesField::Disc: return &Observation::discovery;
        // Coordinates are doubles with no text member; assign_ades_field and ades_field_value test
        // for them before using the pointer.
        case AdesField::Ra:
        case AdesField::Dec: return nullptr;
    }
    return nullptr;
}

std::optional<AdesField> ades_field_named(std::string_view name) noexcept {
    // Called for every element and column read: the first letter rules out most names before
    // their bytes are compared.
    if (name.empty()) return std::nullopt;
    for (const NamedField& entry : kNamedFields) {
        if (entry.name.front() == name.front() && entry.name == name) return entry.field;
    }
    return std::nullopt;
}

bool assign_ades_field(Observation& observation, AdesField field, std::string_view value) {
    if (field == AdesField::Ra || field == AdesField::Dec) {
        std::optional<double>& angle = field == AdesField::Ra ? observation.ra_deg : observation.dec_deg;
        // An unparsable value leaves the angle empty, and only then is false returned; an empty
        // value counts as kept, the angle absent.
        angle = text::parse_double(value);
        return angle.has_value() || value.empty();
    }
    observation.*ades_text_member(field) = value;
    return true;
}

void finish_ades_observation(Observation& observation) {
    // Only optical observations get the default; a radar observation keeps its mode empty.
    if (observation.kind == ObservationKind::Optical && observation.mode.empty()) observation.mode = "CCD";
    // Precedence is trkSub, provID, permID, artSat: a record with provID and permID but no trkSub
    // gets its provID as raw_id. With none, raw_id is cleared rather than left from before.
    for (const CompactText* id : {&observation.trk_sub, &observation.prov_id, &observation.perm_id,
                                  &observation.art_sat}) {
        if (!id->empty()) {
            observation.raw_id = *id;
            return;
        }
    }
    observation.raw_id.clear();
}

std::optional<AdesField> ades_member_of(AdesFieldId id) noexcept {
    // Built once, on the first call, from kAdesFields by name, so an AdesFieldId indexes straight
    // to its member or nullopt.
    static const std::array<std::optional<AdesField>, kAdesFieldCount> members = [] {
        std::array<std::optional<AdesField>, kAdesFieldCount> table{};
        for (std::size_t at = 0; at < kAdesFieldCount; ++at) table[at] = ades_field_named(kAdesFields[at].name);
        return table;
    }();
    return members[static_cast<std::size_t>(id)];
}

void assign_any_ades_field(Observation& observation, AdesFieldId field, std::string_view value) {
    if (const std::optional<AdesField> member = ades_member_of(field)) {
        assign_ades_field(observation, *member, value);
    } else {
        observation.fields.set(field, value);
    }
}

std::string_view ades_field_value(const Observation& observation, AdesFieldId field, std::string& number) {
    const std::optional<AdesField> member = ades_member_of(field);
    if (!member) return observation.fields.get(field);
    if (*member == AdesField::Ra || *member == AdesField::Dec) {
        // The returned view points into `number`, so the caller's string must outlive it, and the
        // next ra or dec read overwrites it.
        number = _num(*member == AdesField::Ra ? observation.ra_deg : observation.dec_deg, 8);
        return number;
    }
    return (observation.*ades_text_member(*member)).view();
}

bool has_ades_identifier(const Observation& obs) noexcept {
    return !obs.trk_sub.empty() || !obs.perm_id.empty() || !obs.prov_id.empty() || !obs.art_sat.empty();
}

std::span<const AdesFieldPlace> ades_field_order(ObservationKind kind) noexcept {
    if (kind == ObservationKind::Radar) return kRadarFieldOrder;
    return kOpticalFieldOrder;
}

AdesValues::AdesValues(const Observation& obs)
    : ra_(_num(obs.ra_deg, 8)), dec_(_num(obs.dec_deg, 8)) {
    // Without any identifier, the trimmed raw_id fills the trkSub column so the row still names
    // its object.
    const std::string_view trk_sub = has_ades_identifier(obs) ? std::string_view(obs.trk_sub) : text::trim(obs.raw_id);
    // Unlike finish_ades_observation, this defaults an empty mode to CCD for every kind.
    const std::string_view mode = obs.mode.empty() ? std::string_view("CCD") : std::string_view(obs.mode);
    // The views point into obs, ra_ and dec_, so obs must outlive this object.
    values_ = {obs.perm_id, obs.prov_id, trk_sub,     obs.art_sat, mode,         obs.stn,
               obs.obs_time, ra_,        dec_,        obs.rms_ra,  obs.rms_dec,  obs.ast_cat,
               obs.mag,     obs.rms_mag, obs.band,    obs.phot_cat, obs.notes,   obs.remarks};
}

Observation _obs_from_ades_dict(const AdesRecord& record) {
    Observation observation;
    // Checked before the loop so that a fltr value is dropped whenever band is present; unknown
    // names are skipped, and the result of an unparsable ra or dec is not reported here.
    const bool has_band = record.contains("band");
    for (const auto& [name, value] : record) {
        const std::optional<AdesField> field = ades_field_named(name);
        if (!field || (*field == AdesField::Fltr && has_band)) continue;
        assign_ades_field(observation, *field, value);
    }
    finish_ades_observation(observation);
    return observation;
}

AdesRecord _ades_dict_from_obs(const Observation& observation) {
    const AdesValues row(observation);
    AdesRecord record;
    for (std::size_t column = 0; column < kPsvColumnCount; ++column) {
        // Every column is stored, empty values included, so the record always has all 18 names.
        record.emplace(PSV_COLUMNS[column], row.values()[column]);
    }
    return record;
}

std::string _num(std::optional<double> value, int digits) {
    if (!value) return {};
    std::string formatted = text::format_fixed(*value, digits);
    // Without this check, output with no decimals would lose its zeros: "120" would become "12".
    // With 8 digits, 12.5 gives "12.50000000", then "12.5"; 3.0 gives "3.00000000", then "3." and
    // "3".
    if (formatted.find('.') == std::string::npos) return formatted;
    while (formatted.ends_with('0')) formatted.pop_back();
    if (formatted.ends_with('.')) formatted.pop_back();
    return formatted;
}

bool _is_psv_column_header(const std::vector<std::string>& fields) {
    return is_psv_column_header(std::vector<std::string_view>(fields.begin(), fields.end()));
}

bool is_psv_column_header(const std::vector<std::string_view>& fields) {
    bool has_obs_time = false;
    bool has_coordinate = false;
    for (const std::string_view field : fields) {
        const HeaderName name = header_name_of(field);
        has_obs_time = has_obs_time || name.obs_time;
        has_coordinate = has_coordinate || name.coordinate;
    }
    // Both kinds of name must appear somewhere: {"obsTime","RA"} passes, while {"obsTime","mag"}
    // and {"ra","dec"} do not.
    return has_obs_time && has_coordinate;
}

}  // namespace vantiro
