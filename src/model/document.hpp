#pragma once
// The own engine's in-memory document: one header and the optical observations.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/compact_text.hpp"

namespace vantiro {

using TextList = std::vector<std::string>;
using TextMap = std::map<std::string, std::string>;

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
};

// One optical observation. Its texts are CompactText: most are a few characters long, and a
// document may hold millions of observations.
struct Observation {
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
    CompactText raw_obs80;

    // First non-empty of perm_id, prov_id, art_sat, trk_sub; else raw_id trimmed.
    std::string best_id() const;
};

struct AstrometryDocument {
    Header header;
    std::vector<Observation> observations;
    std::string source_format;
    std::string ades_version = "2022";
    TextList warnings;
};

}  // namespace vantiro
