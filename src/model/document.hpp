#pragma once
// The own engine's in-memory document: one header and the optical observations.

#include <map>
#include <optional>
#include <string>
#include <vector>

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

struct Observation {
    std::string raw_id;
    std::string perm_id;
    std::string prov_id;
    std::string trk_sub;
    std::string art_sat;
    std::string discovery;
    std::string notes;
    std::string mode = "CCD";
    std::string obs_time;
    std::optional<double> ra_deg;
    std::optional<double> dec_deg;
    std::string mag;
    std::string band;
    std::string ast_cat;
    std::string stn;
    std::string rms_ra;
    std::string rms_dec;
    std::string rms_mag;
    std::string phot_cat;
    std::string remarks;
    std::string raw_obs80;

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
