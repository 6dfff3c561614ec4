#include "core/blocks/merge.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>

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

void append_all(TextList& target, const TextList& source) {
    target.insert(target.end(), source.begin(), source.end());
}

// The key of an observation as views into it, to compare and hash without copying a text.
// Radar observations and those carrying fields beyond the compact ones are told apart by those
// fields too: a delay and a Doppler measurement of one echo share the compact fields.
struct ObservationKeyView {
    std::array<std::string_view, 9> texts;
    std::optional<double> ra_deg;
    std::optional<double> dec_deg;
    ObservationKind kind;
    const AdesFieldValues* fields;

    bool operator==(const ObservationKeyView& other) const noexcept {
        return texts == other.texts && ra_deg == other.ra_deg && dec_deg == other.dec_deg && kind == other.kind &&
               *fields == *other.fields;
    }
};

ObservationKeyView key_view(const Observation& observation) {
    return ObservationKeyView{
        {text::trim(observation.perm_id), text::trim(observation.prov_id), text::trim(observation.trk_sub),
         text::trim(observation.art_sat), text::trim(observation.obs_time), text::trim(observation.stn),
         text::trim(observation.mag), text::trim(observation.band), text::trim(observation.mode)},
        rounded(observation.ra_deg),
        rounded(observation.dec_deg),
        observation.kind,
        &observation.fields,
    };
}

template <typename Texts>
std::size_t hash_key(const Texts& texts, std::optional<double> ra_deg, std::optional<double> dec_deg) noexcept {
    std::size_t seed = 0;
    for (const std::string_view text : texts) {
        combine(seed, std::hash<std::string_view>{}(text));
    }
    combine(seed, hash_coordinate(ra_deg));
    combine(seed, hash_coordinate(dec_deg));
    return seed;
}

// A key with a coordinate that is no number equals no other key, not even its own.
bool has_nan(const ObservationKeyView& key) noexcept {
    return (key.ra_deg && std::isnan(*key.ra_deg)) || (key.dec_deg && std::isnan(*key.dec_deg));
}

// Counts a differing duplicate in the one entry that stands for them all.
void count_differing(SkippedLines& entries, const Observation& dropped, std::size_t line_number) {
    if (entries.empty()) {
        entries.push_back(differing_duplicate(dropped, line_number));
    } else {
        ++entries.front().count;
    }
}

}  // namespace

// The keys of the observations taken so far, kept as their places in the merged list with their
// hashes, so that no key text is ever copied. The places sit in one table probed linearly from
// the key's hash (open addressing, at most half full): a look-up reads one or two neighbouring
// slots instead of following a list of separately allocated nodes.
class DocumentMerger::TakenKeys {
public:
    TakenKeys(const std::vector<Observation>& taken, std::size_t expected) : taken_(taken) {
        // `expected` is a bound that may be far too high; beyond a point the table grows as it fills.
        std::size_t slots = kSmallestTable;
        while (slots < 2 * std::min(expected, kLargestPresized)) {
            slots *= 2;
        }
        slots_.resize(slots);
    }

    static constexpr std::size_t kFirst = static_cast<std::size_t>(-1);

    // kFirst when the observation at `index` of the merged list is the first with its key, else
    // the place of that first one.
    std::size_t first_of_key(std::size_t index) {
        const ObservationKeyView key = key_view(taken_[index]);
        if (has_nan(key)) {
            return kFirst;
        }
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        std::size_t hash = hash_key(key.texts, key.ra_deg, key.dec_deg);
        combine(hash, static_cast<std::size_t>(key.kind));
        for (const AdesFieldValue& field : *key.fields) {
            combine(hash, std::hash<std::string_view>{}(field.value.view()) + static_cast<std::size_t>(field.id));
        }
        for (std::size_t slot = home_slot(hash);; slot = (slot + 1) & (slots_.size() - 1)) {
            Slot& candidate = slots_[slot];
            if (candidate.empty()) {
                candidate = Slot{hash, index + 1};
                ++used_;
                return kFirst;
            }
            if (candidate.hash == hash && key_view(taken_[candidate.index_after - 1]) == key) {
                return candidate.index_after - 1;
            }
        }
    }

private:
    static constexpr std::size_t kSmallestTable = 64;
    static constexpr std::size_t kLargestPresized = std::size_t{1} << 21;

    struct Slot {
        std::size_t hash = 0;
        std::size_t index_after = 0;  // the place in the merged list plus one; 0 for an empty slot

        bool empty() const noexcept { return index_after == 0; }
    };

    // Spreads the hash over the table by its high bits (Fibonacci hashing), so that hashes that
    // differ only in their high bits do not collide.
    std::size_t home_slot(std::size_t hash) const noexcept {
        constexpr std::uint64_t kGoldenRatio = 0x9E3779B97F4A7C15ull;
        const int table_bits = std::countr_zero(slots_.size());
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * kGoldenRatio) >> (64 - table_bits));
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.empty()) {
                continue;
            }
            std::size_t place = home_slot(slot.hash);
            while (!slots_[place].empty()) {
                place = (place + 1) & (slots_.size() - 1);
            }
            slots_[place] = slot;
        }
    }

    const std::vector<Observation>& taken_;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

DocumentMerger::DocumentMerger(std::size_t expected_observations)
    : taken_(std::make_unique<TakenKeys>(merged_.observations, expected_observations)) {
    merged_.observations.reserve(expected_observations);
}

DocumentMerger::~DocumentMerger() = default;

void DocumentMerger::add(AstrometryDocument document, std::size_t first_line) {
    std::vector<Observation>& merged = merged_.observations;
    const std::size_t first = merged.size();
    merged.insert(merged.end(), std::make_move_iterator(document.observations.begin()),
                  std::make_move_iterator(document.observations.end()));
    document.observations.clear();
    add_appended(std::move(document), first, first_line);
}

void DocumentMerger::add_appended(AstrometryDocument block, std::size_t first, std::size_t first_line) {
    ++blocks_;
    normalize_document(block);
    // An optical observation without a station of its own was made at its block's observatory,
    // which need not be the merged document's.
    if (!block.header.mpc_code.empty()) {
        for (std::size_t index = first; index < merged_.observations.size(); ++index) {
            Observation& observation = merged_.observations[index];
            if (observation.kind == ObservationKind::Optical && observation.stn.empty()) {
                observation.stn = block.header.mpc_code;
            }
        }
    }
    if (empty_) {
        merged_.source_format = block.source_format;
        merged_.ades_version = block.ades_version;
        empty_ = false;
    }
    const std::vector<std::string> not_held = merge_header_reporting(merged_.header, block.header);
    append_all(merged_.warnings, block.warnings);
    merged_.skipped.insert(merged_.skipped.end(), block.skipped.begin(), block.skipped.end());
    for (const std::string& entry : not_held) {
        merged_.skipped.push_back(SkippedLine{
            first_line, std::string(kContextNotHeld) + ": block " + std::to_string(blocks_) + ": " + entry, {}});
    }
    // The block's observations close up over those already taken, in order.
    std::vector<Observation>& merged = merged_.observations;
    std::size_t kept = first;
    for (std::size_t index = first; index < merged.size(); ++index) {
        if (index != kept) {
            merged[kept] = std::move(merged[index]);
        }
        const std::size_t first_of_key = taken_->first_of_key(kept);
        if (first_of_key == TakenKeys::kFirst) {
            ++kept;
        } else if (!(merged[first_of_key] == merged[kept])) {
            count_differing(differing_, merged[kept], 0);
        }
    }
    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(kept), merged.end());
}

AstrometryDocument DocumentMerger::finish() && {
    merged_.skipped.insert(merged_.skipped.end(), differing_.begin(), differing_.end());
    if (!empty_) {
        normalize_document(merged_);
    }
    return std::move(merged_);
}

namespace {

// Two hashes of one sequence of words, each a multiply-xorshift chain with constants of its own:
// together the 128 bits of a key. A text goes in as its length, then eight bytes at a time, so
// that texts hashed one after the other are told apart however they split ("ab" + "c" is not
// "a" + "bc").
class KeyHash {
public:
    void add(std::uint64_t word) noexcept {
        first_ = (first_ ^ word) * 0x9E3779B97F4A7C15ull;
        first_ ^= first_ >> 29;
        second_ = (second_ ^ word) * 0xC2B2AE3D27D4EB4Full;
        second_ ^= second_ >> 31;
    }
    void add(std::string_view bytes) noexcept {
        add(static_cast<std::uint64_t>(bytes.size()));
        std::size_t at = 0;
        for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, bytes.data() + at, sizeof word);
            add(word);
        }
        if (at == bytes.size()) return;
        std::uint64_t tail = 0;
        std::memcpy(&tail, bytes.data() + at, bytes.size() - at);
        add(tail);
    }
    std::uint64_t first() const noexcept { return first_; }
    std::uint64_t second() const noexcept { return second_; }

private:
    std::uint64_t first_ = 0xcbf29ce484222325ull;
    std::uint64_t second_ = 0x84222325cbf29ce4ull;
};

std::uint64_t coordinate_bits(std::optional<double> value) noexcept {
    if (!value) return 0x9e3779b97f4a7c15ull;
    return std::bit_cast<std::uint64_t>(*value == 0.0 ? 0.0 : *value);  // -0.0 equals 0.0
}

// Spreads a hash over a table of any number of slots: the hash mixed by Fibonacci hashing, then
// scaled to the table by its high bits.
std::size_t home_of(std::uint64_t hash, std::size_t slots) noexcept {
    const auto scaled = static_cast<unsigned __int128>(hash * 0x9E3779B97F4A7C15ull) * slots;
    return static_cast<std::size_t>(scaled >> 64);
}

std::size_t next_slot(std::size_t slot, std::size_t slots) noexcept { return slot + 1 == slots ? 0 : slot + 1; }

// At most three quarters of the slots hold keys: with a mixed hash linear probing stays short, and
// a table presized for a million observations stays near 32 MB.
bool too_full(std::size_t keys, std::size_t slots) noexcept { return 4 * keys > 3 * slots; }

// Every text of an observation that its key leaves out.
constexpr std::array kTextsBeyondKey = {
    &Observation::discovery, &Observation::notes,   &Observation::ast_cat, &Observation::rms_ra,
    &Observation::rms_dec,   &Observation::rms_mag, &Observation::phot_cat, &Observation::remarks,
    &Observation::fltr,      &Observation::raw_obs80,
};

// A hash of every field of an observation, continued from its key's: two duplicates whose
// hashes differ differ in some field. The key holds its texts trimmed, so a text that had blanks
// to trim (rarely one) goes in whole beside the texts beyond the key and the exact coordinates.
std::uint64_t content_hash(const Observation& observation, const ObservationKeyView& key,
                           KeyHash hash) noexcept {
    const std::array<const CompactText*, 9> key_texts = {
        &observation.perm_id, &observation.prov_id, &observation.trk_sub, &observation.art_sat, &observation.obs_time,
        &observation.stn,     &observation.mag,     &observation.band,    &observation.mode};
    for (std::size_t at = 0; at < key_texts.size(); ++at) {
        const std::string_view whole = key_texts[at]->view();
        if (whole.size() == key.texts[at].size()) continue;
        hash.add(static_cast<std::uint64_t>(at));
        hash.add(whole);
    }
    for (const auto member : kTextsBeyondKey) hash.add((observation.*member).view());
    for (const std::optional<double> coordinate : {observation.ra_deg, observation.dec_deg}) {
        hash.add(coordinate_bits(coordinate));
    }
    return hash.first();
}

constexpr std::size_t kSmallestKeyTable = 64;
constexpr std::size_t kLargestPresizedKeyTable = std::size_t{1} << 22;

}  // namespace

DuplicateObservations::DuplicateObservations(std::size_t expected_observations) {
    const std::size_t expected = std::min(expected_observations, kLargestPresizedKeyTable);
    slots_ = ZeroedTable<Key>(std::max(kSmallestKeyTable, expected / 3 * 4 + 4));
}

bool DuplicateObservations::is_first(const Observation& observation, std::size_t line_number) {
    const ObservationKeyView key = key_view(observation);
    if (has_nan(key)) return true;
    KeyHash hash;
    for (const std::string_view text : key.texts) hash.add(text);
    for (const std::optional<double> coordinate : {key.ra_deg, key.dec_deg}) hash.add(coordinate_bits(coordinate));
    hash.add(static_cast<std::uint64_t>(key.kind));
    for (const AdesFieldValue& field : *key.fields) {
        hash.add(static_cast<std::uint64_t>(field.id));
        hash.add(field.value.view());
    }
    Key wanted{hash.first(), hash.second(), content_hash(observation, key, hash)};
    if (wanted.empty()) wanted.low = 1;  // the empty slot's mark

    if (too_full(used_ + 1, slots_.size())) grow();
    for (std::size_t slot = home_of(wanted.low, slots_.size());; slot = next_slot(slot, slots_.size())) {
        Key& candidate = slots_[slot];
        if (candidate.empty()) {
            candidate = wanted;
            ++used_;
            return true;
        }
        if (candidate.same_key(wanted)) {
            if (candidate.content != wanted.content) count_differing(differing_, observation, line_number);
            return false;
        }
    }
}

void DuplicateObservations::grow() {
    ZeroedTable<Key> old(slots_.size() * 2);
    std::swap(old, slots_);
    for (const Key& key : old) {
        if (key.empty()) continue;
        std::size_t slot = home_of(key.low, slots_.size());
        while (!slots_[slot].empty()) slot = next_slot(slot, slots_.size());
        slots_[slot] = key;
    }
}

SkippedLine differing_duplicate(const Observation& observation, std::size_t line_number) {
    std::string example = observation.best_id();
    if (!observation.obs_time.empty()) example += " at " + observation.obs_time.str();
    if (!observation.stn.empty()) example += " from " + observation.stn.str();
    return SkippedLine{line_number, std::string(kDifferingDuplicate) + ": " + example, {}};
}

namespace {

// Takes a single-valued entry of the source where the target has none; a different value is
// one the target cannot hold.
void take_or_report(std::string& target, const std::string& source, std::string_view name,
                    std::vector<std::string>& not_held) {
    if (target.empty()) {
        target = source;
    } else if (!source.empty() && source != target) {
        not_held.push_back(std::string(name) + " " + source + " (kept: " + target + ")");
    }
}

// Copies the non-empty sub-fields of the source, replacing: a different value of the target is
// the one given up.
void copy_or_report(TextMap& target, const TextMap& source, std::string_view group,
                    std::vector<std::string>& not_held) {
    for (const auto& [key, value] : source) {
        if (value.empty()) continue;
        const auto [kept, inserted] = target.try_emplace(key, value);
        if (inserted || kept->second == value) continue;
        not_held.push_back(std::string(group) + " " + key + " " + kept->second + " (kept: " + value + ")");
        kept->second = value;
    }
}

}  // namespace

std::vector<std::string> merge_header_reporting(Header& target, const Header& source) {
    std::vector<std::string> not_held;
    take_or_report(target.mpc_code, source.mpc_code, "observatory mpcCode", not_held);
    for (std::string& contact : _header_contact_lines(source)) {
        take_if_empty(target.contact, contact);
        target.contacts.push_back(std::move(contact));
    }
    copy_or_report(target.submitter_fields, source.submitter_fields, "submitter", not_held);
    // A telescope described by its sub-fields is recomposed from them; only a bare line stands alone.
    if (source.telescope_fields.empty()) {
        take_or_report(target.telescope, source.telescope, "telescope", not_held);
    } else {
        take_if_empty(target.telescope, source.telescope);
    }
    copy_or_report(target.telescope_fields, source.telescope_fields, "telescope", not_held);
    take_or_report(target.network, source.network, "network", not_held);
    take_or_report(target.ack, source.ack, "acknowledgement", not_held);
    take_or_report(target.ac2, source.ac2, "additional contact", not_held);
    append_all(target.observers, source.observers);
    append_all(target.measurers, source.measurers);
    append_all(target.comments, source.comments);
    // An obsContext holds each of these entries once (one observatory name, one software entry of
    // each kind): the first block that has one gives it, as for the observatory code.
    for (const ContextEntry& entry : source.other_context) {
        const auto kept = std::find_if(target.other_context.begin(), target.other_context.end(),
                                       [&](const ContextEntry& candidate) {
                                           return candidate.group == entry.group && candidate.key == entry.key;
                                       });
        if (kept == target.other_context.end()) {
            target.other_context.push_back(entry);
        } else if (kept->value != entry.value) {
            const std::string name = entry.key.empty() ? entry.group : entry.group + " " + entry.key;
            not_held.push_back(name + " " + entry.value + " (kept: " + kept->value + ")");
        }
    }
    return not_held;
}

}  // namespace vantiro
