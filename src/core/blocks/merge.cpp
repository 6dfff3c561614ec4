#include "core/blocks/merge.hpp"

#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>

#include "core/blocks.hpp"
#include "model/normalize.hpp"
#include "text/numbers.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

constexpr int kKeyDecimals = 10;

std::optional<double> rounded(std::optional<double> value) {
    if (!value) {
        return std::nullopt;
    }
    return text::round_to_decimals(*value, kKeyDecimals);
}

bool has_nan(const ObservationKey& key) noexcept {
    return (key.ra_deg && std::isnan(*key.ra_deg)) || (key.dec_deg && std::isnan(*key.dec_deg));
}

std::size_t hash_coordinate(std::optional<double> value) noexcept {
    if (!value) {
        return 0x9e3779b9u;
    }
    // -0.0 equals 0.0 and must hash alike.
    return std::hash<double>{}(*value == 0.0 ? 0.0 : *value);
}

void combine(std::size_t& seed, std::size_t hash) noexcept {
    seed ^= hash + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

void take_if_empty(std::string& target, const std::string& source) {
    if (target.empty()) {
        target = source;
    }
}

void copy_non_empty(TextMap& target, const TextMap& source) {
    for (const auto& [key, value] : source) {
        if (!value.empty()) {
            target.insert_or_assign(key, value);
        }
    }
}

void append_all(TextList& target, const TextList& source) {
    target.insert(target.end(), source.begin(), source.end());
}

std::string trimmed(const std::string& text) {
    return std::string(text::trim(text));
}

}  // namespace

ObservationKey _observation_key(const Observation& observation) {
    return ObservationKey{
        {trimmed(observation.perm_id), trimmed(observation.prov_id), trimmed(observation.trk_sub),
         trimmed(observation.art_sat), trimmed(observation.obs_time), trimmed(observation.stn),
         trimmed(observation.mag), trimmed(observation.band), trimmed(observation.mode)},
        rounded(observation.ra_deg),
        rounded(observation.dec_deg),
    };
}

std::size_t ObservationKeyHash::operator()(const ObservationKey& key) const noexcept {
    std::size_t seed = 0;
    for (const std::string& text : key.texts) {
        combine(seed, std::hash<std::string_view>{}(text));
    }
    combine(seed, hash_coordinate(key.ra_deg));
    combine(seed, hash_coordinate(key.dec_deg));
    return seed;
}

void _merge_header(Header& target, const Header& source) {
    take_if_empty(target.mpc_code, source.mpc_code);
    for (std::string& contact : _header_contact_lines(source)) {
        take_if_empty(target.contact, contact);
        target.contacts.push_back(std::move(contact));
    }
    copy_non_empty(target.submitter_fields, source.submitter_fields);
    take_if_empty(target.telescope, source.telescope);
    copy_non_empty(target.telescope_fields, source.telescope_fields);
    take_if_empty(target.network, source.network);
    take_if_empty(target.ack, source.ack);
    take_if_empty(target.ac2, source.ac2);
    append_all(target.observers, source.observers);
    append_all(target.measurers, source.measurers);
    append_all(target.comments, source.comments);
}

AstrometryDocument merge_documents(std::vector<AstrometryDocument> documents) {
    AstrometryDocument merged;
    if (documents.empty()) {
        return merged;
    }
    merged.source_format = documents.front().source_format;
    merged.ades_version = documents.front().ades_version;

    std::unordered_set<ObservationKey, ObservationKeyHash> taken;
    for (AstrometryDocument& document : documents) {
        normalize_document(document);
        _merge_header(merged.header, document.header);
        append_all(merged.warnings, document.warnings);
        for (Observation& observation : document.observations) {
            ObservationKey key = _observation_key(observation);
            // A key with a coordinate that is no number equals no other key and is not kept.
            if (has_nan(key) || taken.insert(std::move(key)).second) {
                merged.observations.push_back(std::move(observation));
            }
        }
    }
    normalize_document(merged);
    return merged;
}

}  // namespace vantiro
