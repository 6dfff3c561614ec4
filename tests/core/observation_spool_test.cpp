// The spool a conversion replays its observations from: every member comes back as it went in.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/observation_spool.hpp"

namespace vantiro {
namespace {

// Builds one observation whose members differ by index, so that missing, signed and non-finite
// numbers all occur. The kind alternates Optical and Radar. ra_deg is absent for multiples of 3.
// dec_deg is absent for multiples of 5, otherwise -0.0 for multiples of 7 and NaN for the rest.
// stn is empty for multiples of 4. The exp field exists only for odd indexes. For example, index
// 14 gives Radar? No: 14 is even, so Optical, with ra 10.0000014, dec -0.0 and stn F51.
Observation every_member(std::size_t index) {
    Observation o;
    o.kind = index % 2 == 0 ? ObservationKind::Optical : ObservationKind::Radar;
    o.raw_id = "     K24A01B  ";
    o.perm_id = "433";
    o.prov_id = "2024 AB" + std::to_string(index);
    o.trk_sub = "a tracklet name longer than fifteen bytes";
    o.art_sat = "";
    o.discovery = "*";
    o.notes = "K";
    o.mode = "";
    o.obs_time = "2024-01-15T10:20:30.123Z";
    if (index % 3 != 0) o.ra_deg = 10.0 + static_cast<double>(index) * 1e-7;
    if (index % 5 != 0) o.dec_deg = index % 7 == 0 ? -0.0 : std::numeric_limits<double>::quiet_NaN();
    o.mag = "18.5";
    o.band = "V";
    o.ast_cat = "Gaia3";
    o.stn = index % 4 == 0 ? "" : "F51";
    o.rms_ra = "0.1";
    o.rms_dec = "0.2";
    o.rms_mag = "0.05";
    o.phot_cat = "Gaia3";
    o.remarks = std::string(300, 'r') + "\xC3\xA9|&<";
    o.fields.set(AdesFieldId::obsSubID, "sub-" + std::to_string(index));
    if (index % 2 == 1) o.fields.set(AdesFieldId::exp, "");
    o.raw_obs80 = std::string(80, 'x') + "\n" + std::string(80, 'y');
    return o;
}

// Equal, with NaN equal to NaN and the sign of a zero kept.
void expect_same(const Observation& got, const Observation& want, std::size_t index) {
    // Compares the bit patterns, because == would call NaN unequal to itself and would call -0.0
    // equal to 0.0.
    const auto same_number = [](const std::optional<double>& a, const std::optional<double>& b) {
        if (a.has_value() != b.has_value()) return false;
        if (!a) return true;
        return std::memcmp(&*a, &*b, sizeof(double)) == 0;
    };
    EXPECT_TRUE(same_number(got.ra_deg, want.ra_deg)) << index;
    EXPECT_TRUE(same_number(got.dec_deg, want.dec_deg)) << index;
    Observation got_texts = got;
    Observation want_texts = want;
    // Clears both numbers on the copies, so that the equality check below compares only the texts
    // and fields and is not failed by a NaN.
    got_texts.ra_deg = want_texts.ra_deg = std::nullopt;
    got_texts.dec_deg = want_texts.dec_deg = std::nullopt;
    EXPECT_EQ(got_texts, want_texts) << index;
}

TEST(ObservationSpool, ReplaysEveryMemberLineAndBlockInOrderAsOftenAsAsked) {
    // Small enough to keep in memory, and large enough to move to a file and to come back in
    // pieces that cut records in two.
    for (const std::size_t memory_bytes : {std::size_t{8} << 20, std::size_t{64}}) {
        // With 8 MiB everything stays in memory. With 64 bytes the spool must move its records to
        // a file and read them back in pieces.
        ObservationSpool spool(memory_bytes);
        constexpr std::size_t kCount = 5000;
        // Line number index * 3 and block index / 1000 give each record its own metadata, with
        // blocks 0 to 4, so the replay can be checked record by record.
        for (std::size_t index = 0; index < kCount; ++index) spool.add(every_member(index), index * 3, index / 1000);
        ASSERT_EQ(spool.size(), kCount);
        // The second pass shows that replay can be repeated and that the first pass consumes
        // nothing.
        for (int pass = 0; pass < 2; ++pass) {
            std::size_t index = 0;
            spool.replay([&](const SpooledObservation& spooled) {
                expect_same(spooled.observation, every_member(index), index);
                EXPECT_EQ(spooled.line_number, index * 3);
                EXPECT_EQ(spooled.block, index / 1000);
                ++index;
            });
            EXPECT_EQ(index, kCount) << memory_bytes;
        }
    }
}

TEST(ObservationSpool, AnEmptySpoolReplaysNothing) {
    // A default-constructed spool with nothing added.
    ObservationSpool spool;
    std::size_t replayed = 0;
    spool.replay([&](const SpooledObservation&) { ++replayed; });
    EXPECT_EQ(replayed, 0u);
}

}  // namespace
}  // namespace vantiro
