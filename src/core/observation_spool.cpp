/*
 * Encodes each observation as one length-prefixed binary record and decodes such records back into
 * a reused Observation during replay. add and Replay::next must walk the fields in the same order,
 * and kTexts fixes that order for the text members.
 */
#include "core/observation_spool.hpp"

#include <array>
#include <cstring>

namespace vantiro {
namespace {

// Every text member of an observation, in the order a record holds them.
constexpr std::array kTexts = {
    &Observation::raw_id,  &Observation::perm_id, &Observation::prov_id,  &Observation::trk_sub,
    &Observation::art_sat, &Observation::discovery, &Observation::notes,  &Observation::mode,
    &Observation::obs_time, &Observation::mag,    &Observation::band,     &Observation::ast_cat,
    &Observation::stn,     &Observation::rms_ra,  &Observation::rms_dec,  &Observation::rms_mag,
    &Observation::phot_cat, &Observation::remarks, &Observation::fltr,    &Observation::raw_obs80,
};
// A member added to Observation changes its size: it must then be written to the record too.
static_assert(sizeof(Observation) == 384, "every member of Observation must go into the spool's record");

// These are bits of the flags byte that say which coordinates follow as raw doubles; an absent
// coordinate takes no bytes.
constexpr unsigned char kHasRa = 1;
constexpr unsigned char kHasDec = 2;
// Each record starts with its body length as a native-order 32-bit integer, not counting these
// four bytes, so a reader can tell whether a whole record is buffered.
constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);

// Writes a varint of seven bits per byte, low bits first, with the high bit set on every byte but
// the last; for example, 300 becomes 0xAC 0x02, and 0 becomes one zero byte.
void put_number(std::string& out, std::size_t value) {
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// The length prefix lets a text hold any byte, NUL included.
void put_text(std::string& out, std::string_view text) {
    put_number(out, text.size());
    out += text;
}

// The value's bytes are copied in the machine's own order, and raw() reads them back the same way.
template <typename Value>
void put_raw(std::string& out, const Value& value) {
    char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    out.append(bytes, sizeof value);
}

// Reads what put_* wrote; the record is known to be whole and of our own making.
class RecordReader {
public:
    explicit RecordReader(const char* at) noexcept : at_(at) {}

    std::size_t number() noexcept {
        std::size_t value = 0;
        // This is the inverse of put_number: it ORs seven bits per byte in at shifts of 0, 7, 14
        // and so on, and stops at the first byte whose high bit is clear.
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(*at_++);
            value |= static_cast<std::size_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) return value;
        }
    }
    std::string_view text() noexcept {
        const std::size_t size = number();
        const std::string_view text(at_, size);
        at_ += size;
        return text;
    }
    unsigned char byte() noexcept { return static_cast<unsigned char>(*at_++); }
    template <typename Value>
    Value raw() noexcept {
        Value value;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

private:
    const char* at_;
};

}  // namespace

void ObservationSpool::add(const Observation& observation, std::size_t line_number, std::size_t block) {
    std::string& out = record_;
    // Placeholder bytes hold the length, which is filled in once the size is known; assign also
    // drops the previous record.
    out.assign(kLengthBytes, '\0');
    put_number(out, line_number);
    put_number(out, block);
    out += static_cast<char>(observation.kind);
    out += static_cast<char>((observation.ra_deg ? kHasRa : 0) | (observation.dec_deg ? kHasDec : 0));
    if (observation.ra_deg) put_raw(out, *observation.ra_deg);
    if (observation.dec_deg) put_raw(out, *observation.dec_deg);
    // The texts are written in kTexts order, which next relies on when reading them back.
    for (const auto member : kTexts) put_text(out, (observation.*member).view());
    put_number(out, observation.fields.size());
    for (const AdesFieldValue& field : observation.fields) {
        out += static_cast<char>(field.id);
        put_text(out, field.value.view());
    }
    // The length is the body size, without its own four bytes.
    const auto length = static_cast<std::uint32_t>(out.size() - kLengthBytes);
    std::memcpy(out.data(), &length, kLengthBytes);
    records_.write(out);
    ++count_;
}

bool ObservationSpool::Replay::next(std::size_t& at) {
    // With fewer than four bytes left, the length itself is not whole; returning false leaves `at`
    // in place, so the caller keeps this tail until the next piece arrives.
    if (pending.size() - at < kLengthBytes) return false;
    std::uint32_t length = 0;
    std::memcpy(&length, pending.data() + at, kLengthBytes);
    // The body is not yet fully buffered.
    if (pending.size() - at - kLengthBytes < length) return false;
    RecordReader in(pending.data() + at + kLengthBytes);
    // `at` moves past the whole record before decoding, and the decoding trusts the stored length.
    at += kLengthBytes + length;

    line = in.number();
    block = in.number();
    observation.kind = static_cast<ObservationKind>(in.byte());
    const unsigned char coordinates = in.byte();
    // The observation object is reused from record to record, so coordinates absent from this
    // record must be cleared.
    observation.ra_deg.reset();
    observation.dec_deg.reset();
    if ((coordinates & kHasRa) != 0) observation.ra_deg = in.raw<double>();
    if ((coordinates & kHasDec) != 0) observation.dec_deg = in.raw<double>();
    for (const auto member : kTexts) observation.*member = in.text();
    // The ADES fields are cleared for the same reason before this record's fields are set.
    observation.fields.clear();
    for (std::size_t count = in.number(); count > 0; --count) {
        const auto id = static_cast<AdesFieldId>(in.byte());
        observation.fields.set(id, in.text());
    }
    return true;
}

}  // namespace vantiro
