// Real PSV files written by other software: detection, reading, and a round trip through the
// compact writer.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "core/psv/psv.hpp"
#include "corpus/corpus_files.hpp"
#include "support/corpus.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

// Resolved once when the program starts; every test here joins corpus-relative paths onto it, so
// the fixture checks that it exists before any test reads from it.
const std::filesystem::path kCorpus = vantiro::test_support::corpus_root();

class CorpusPsv : public ::testing::Test {
protected:
    void SetUp() override {
        // Without the shared corpus the tests are skipped rather than failed.
        if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "shared corpus not present";
    }
};

// Only table entries detected as some ADES PSV version are exercised, and the count at the end
// fails if the table gains or loses PSV entries.
TEST_F(CorpusPsv, EveryFileIsDetectedReadAndSurvivesTheCompactWriter) {
    std::size_t psv_files = 0;
    for (const corpus::CorpusFile& file : corpus::corpus_files()) {
        if (!file.detected.starts_with("ades-psv")) {
            continue;
        }
        ++psv_files;
        SCOPED_TRACE(file.path);
        const std::string path = (kCorpus / file.path).string();
        const std::string text = read_text(path);
        EXPECT_EQ(detect_format(path), file.detected);
        // The empty format lets the reader detect the format itself, and the path is passed as the
        // file name.
        const AstrometryDocument doc = parse_text(text, "", path);
        ASSERT_EQ(doc.observations.size(), file.observations);
        // A PSV file with no observations must refuse conversion, and the per-observation checks
        // below need at least one row.
        if (doc.observations.empty()) {
            EXPECT_THROW(convert_text(text, "psv", "", path), ConversionError);
            continue;
        }
        for (const Observation& obs : doc.observations) {
            EXPECT_TRUE(obs.ra_deg && obs.dec_deg && !obs.obs_time.empty() && !obs.raw_id.empty());
        }
        // The output is read back with the 2017 reader and compared index by index, so the writer
        // must keep row order, and identifier, coordinates and magnitude must match exactly.
        const AstrometryDocument back = parse_ades_psv(convert_text(text, "ades-psv-2017", "", path), AdesVersion::V2017);
        ASSERT_EQ(back.observations.size(), doc.observations.size());
        for (std::size_t i = 0; i < back.observations.size(); ++i) {
            EXPECT_EQ(back.observations[i].best_id(), doc.observations[i].best_id());
            EXPECT_EQ(back.observations[i].ra_deg, doc.observations[i].ra_deg);
            EXPECT_EQ(back.observations[i].dec_deg, doc.observations[i].dec_deg);
            EXPECT_EQ(back.observations[i].mag, doc.observations[i].mag);
        }
        // This validates the source text, not the converted output.
        EXPECT_TRUE(validate_text(text, "", path).empty());
    }
    EXPECT_EQ(psv_files, 11u) << "the PSV files of the corpus table";
}

TEST_F(CorpusPsv, AlignedNeoexchangeFileReadsTrimmedValuesAndComposedHeader) {
    // The aligned file is read as version 2017; the expected values show that padded columns come
    // back trimmed and that header fields come back as single strings.
    const AstrometryDocument doc = parse_ades_psv(read_text((kCorpus / "neoexchange/psv2017_K93_discovery.psv").string()), AdesVersion::V2017);
    EXPECT_EQ(doc.header.mpc_code, "K93");
    EXPECT_EQ(doc.header.contact, "T. Lister, LCO, 6740 Cortona Drive Suite 102, Goleta, CA 93117");
    EXPECT_EQ(doc.header.telescope, "LCO CPT Node 1m0 Dome C at Sutherland, South Africa");
    EXPECT_EQ(doc.header.observers.size(), 4u);
    const Observation& obs = doc.observations.at(0);
    EXPECT_EQ(obs.trk_sub, "N999r0q");
    EXPECT_EQ(obs.ast_cat, "UCAC4");
    EXPECT_EQ(obs.band, "R");
    EXPECT_EQ(obs.notes, "*");
    EXPECT_EQ(obs.ra_deg, 157.5);
    EXPECT_EQ(obs.dec_deg, -32.75);
}

TEST_F(CorpusPsv, MultiBlockFileReadAsOneHeaderKeepsLastValuesAndGrowsLists) {
    // With no version given, all blocks fold into one header: single fields keep the value from
    // the last block, and list fields grow.
    const AstrometryDocument doc = parse_ades_psv(read_text((kCorpus / "adam_core/sample_ades.psv").string()));
    EXPECT_EQ(doc.header.mpc_code, "W84");
    EXPECT_EQ(doc.header.comments.size(), 3u);  // repeated lines collapse in normalisation
    EXPECT_EQ(doc.observations.at(0).remarks, "This is the fourth dummy observation");
}

}  // namespace
}  // namespace vantiro
