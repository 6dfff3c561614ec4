#pragma once
// The own engine's in-memory document: one header and the observations.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/ades_fields.hpp"
#include "model/compact_text.hpp"
#include "model/format.hpp"
#include "model/skipped_line.hpp"

namespace vantiro {

using TextList = std::vector<std::string>;
using TextMap = std::map<std::string, std::string>;

struct ContextEntry {
    std::string group;
    std::string key;
    std::string value;

    friend bool operator==(const ContextEntry&, const ContextEntry&) = default;
};

struct Header {
    std::string mpc_code;
    std::string contact;
    TextList contacts;
    TextMap submitter_fields;
    TextList observers;
    TextList measurers;
    std::string telescope;
    TextMap telescope_fields;
    std::string network;
    TextList comments;
    std::string ack;
    std::string ac2;
    // The obsContext entries none of the fields above holds, in the order read: `group` is the
    // context child ("software", "fundingSource", ...), `key` its child ("astrometry") or empty
    // when the group holds its text itself.
    std::vector<ContextEntry> other_context;
};

enum class ObservationKind : std::uint8_t { Optical, Radar };

// One observation. Its texts are CompactText: most are a few characters long, and a document
// may hold millions of observations. The members name the fields most observations carry; every
// other ADES field goes to `fields`.
struct Observation {
    ObservationKind kind = ObservationKind::Optical;
    CompactText raw_id;
    CompactText perm_id;
    CompactText prov_id;
    CompactText trk_sub;
    CompactText art_sat;
    CompactText discovery;
    CompactText notes;
    CompactText mode = "CCD";
    CompactText obs_time;
    std::optional<double> ra_deg;
    std::optional<double> dec_deg;
    CompactText mag;
    CompactText band;
    CompactText ast_cat;
    CompactText stn;
    CompactText rms_ra;
    CompactText rms_dec;
    CompactText rms_mag;
    CompactText phot_cat;
    CompactText remarks;
    // The filter of a PSV `fltr` column, which some producers write beside `band` although ADES
    // has no such field.
    CompactText fltr;
    AdesFieldValues fields;
    // The 80-column line(s) the observation was read from, a second line after a line feed.
    CompactText raw_obs80;

    // First non-empty of perm_id, prov_id, art_sat, trk_sub; else raw_id trimmed.
    std::string best_id() const;
    // Back to a default observation, keeping the storage of `fields`, so that a reader can
    // refill one record for every observation it reads.
    void clear() noexcept;
    // Whether no field holds a value, the mode aside (a reader gives it its default).
    bool holds_no_value() const noexcept;

    friend bool operator==(const Observation&, const Observation&) = default;
};

struct AstrometryDocument {
    Header header;
    std::vector<Observation> observations;
    // The format the document was read from; nothing for a document not read from a text.
    std::optional<Format> source_format;
    // The ADES version of the source: what the root or the header names (2022 for OBS80).
    AdesVersion ades_version = AdesVersion::V2022;
    TextList warnings;
    SkippedLines skipped;  // the input lines the reader left out or changed
};

}  // namespace vantiro
