// Real OBS80 files written by other software: every one reads without failing, every line it
// cannot use is explained by a warning, and writing it back keeps its observation lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/obs80/obs80.hpp"
#include "core/pipeline.hpp"
#include "corpus/corpus_files.hpp"
#include "support/corpus.hpp"

namespace vantiro {
namespace {

// Resolved once at static initialisation; both fixtures below test this path to decide whether to
// skip.
const std::filesystem::path kCorpus = vantiro::test_support::corpus_root();

using corpus::read_corpus_file;

// Parameterised by a path relative to the corpus. SetUp skips only the file that is absent, so the
// other files still run when the corpus is incomplete.
class Obs80ReaderCorpus : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCorpus / GetParam())) {
            GTEST_SKIP() << "corpus not available";
        }
    }
};

// True when a warning starts with one of the five reader messages listed. A reader warning with
// any other text makes the test below fail until its prefix is added here.
bool has_known_prefix(const std::string& warning) {
    for (const char* prefix : {"Line truncated to 80 columns: ", "Unsupported/non-optical OBS80 code '",
                               "Skipped invalid OBS80 line: ", "first line of a pair without its second line",
                               "second line of a pair without its first line"}) {
        if (warning.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

// Reading must produce only known warnings, a time for every observation and in-range positions
// for non-radar ones. Writing must then reproduce each raw line, and the written text must read
// back to the same count with no warnings.
TEST_P(Obs80ReaderCorpus, ReadsWithWarningsAndWritesTheLinesBack) {
    const AstrometryDocument document = parse_obs80(read_corpus_file(GetParam()));
    for (const std::string& warning : document.warnings) {
        EXPECT_TRUE(has_known_prefix(warning)) << warning;
    }
    for (const Observation& observation : document.observations) {
        EXPECT_FALSE(observation.obs_time.empty());
        if (observation.kind == ObservationKind::Radar) continue;  // a delay or Doppler shift, no position
        // RA must be present and lie in [0, 360); Dec must be present and lie in [-90, 90].
        EXPECT_TRUE(observation.ra_deg && *observation.ra_deg >= 0 && *observation.ra_deg < 360);
        EXPECT_TRUE(observation.dec_deg && *observation.dec_deg >= -90 && *observation.dec_deg <= 90);
    }
    // Files that read to no observations, such as the header-line collection, stop here, so
    // writing checks run only where there is something to write.
    if (document.observations.empty()) {
        return;
    }
    const std::string written = write_obs80(document);
    for (const Observation& observation : document.observations) {
        // Appending "\n" requires each raw line to be followed by a line break in the output, not
        // merely to appear inside a longer line.
        EXPECT_NE(written.find(observation.raw_obs80.str() + "\n"), std::string::npos) << observation.raw_obs80;
    }
    const AstrometryDocument again = parse_obs80(written);
    EXPECT_EQ(again.observations.size(), document.observations.size());
    EXPECT_TRUE(again.warnings.empty());
    // Writing the reread document again gives the same bytes, so the written text is a fixed point
    // of reading and writing.
    EXPECT_EQ(write_obs80(again), written);
}

// Each path is read with parse_obs80 whatever its detected format, so this list includes
// test_mpcobs_P10pqB2.dat, which the corpus table records as detected as "xml".
INSTANTIATE_TEST_SUITE_P(
    Files, Obs80ReaderCorpus,
    testing::Values("MPCUtilities/obs80_lines_from_test_obs80.txt", "NEOs.jl/2014AA.txt", "NEOs.jl/2018LA.txt",
                    "NEOs.jl/2020NB1.txt", "NEOs.jl/2023QR6.txt", "NEOs.jl/2024MK.txt", "NEOs.jl/2024PT5.txt",
                    "NEOs.jl/433_excerpt.txt", "digest2/sample.obs", "digest2/sample1.obs", "digest2/sample_old.obs",
                    "find_orb/example.txt", "find_orb/details_header_lines.txt",
                    "neoexchange/test_mpcobs_13553.dat", "neoexchange/test_mpcobs_215426.dat",
                    "neoexchange/test_mpcobs_N009ags.dat", "neoexchange/test_mpcobs_P10pqB2.dat",
                    "neoexchange/test_mpcobs_WSAE9A6.dat", "neoexchange/test_mpcorbit_2019EN.dat",
                    "neoexchange/test_multiframe.dat", "neoexchange/obs80_line_types_from_test_sources_subs.txt",
                    "neoexchange/obs80_report_F65_MuSCAT.txt", "neoexchange/obs80_report_K93_discovery.txt",
                    "neoexchange/obs80_report_W86.txt"));

// For tests of one named file: this skips only when the whole corpus folder is missing, not when
// that single file is.
class Obs80CorpusFile : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCorpus)) {
            GTEST_SKIP() << "corpus not available";
        }
    }
};

TEST_F(Obs80CorpusFile, OrbitProgramInputSkipsRulerLegendAndDirectives) {
    const AstrometryDocument document = parse_obs80(read_corpus_file("find_orb/example.txt"));
    EXPECT_EQ(document.header.comments.size(), 6u);
    EXPECT_EQ(document.observations.size(), 99u);
    // The three skipped lines are expected in file order, each with the reader's exact text.
    EXPECT_EQ(document.warnings,
              (TextList{"Unsupported/non-optical OBS80 code '5' skipped: 123456789|123456789|1234",
                        "Skipped invalid OBS80 line: missing date fields",
                        "Unsupported/non-optical OBS80 code '0' skipped: #Time sigma .001"}));
    // raw_id is compared padded to twelve characters, trailing spaces included.
    const auto satellite = std::find_if(document.observations.begin(), document.observations.end(),
                                        [](const Observation& observation) { return observation.raw_id == "J009S       "; });
    ASSERT_NE(satellite, document.observations.end());
    EXPECT_EQ(satellite->perm_id, "Jupiter 9");
    // Column 15 "A": a photographic position referred to B1950, as the reference converter reads it.
    EXPECT_EQ(satellite->mode, "PHo");
    EXPECT_EQ(satellite->obs_time, "1988-11-03T09:47:17.376Z");
}

TEST_F(Obs80CorpusFile, SubmissionHeaderIsReadWhole) {
    const AstrometryDocument document = parse_obs80(read_corpus_file("neoexchange/obs80_report_K93_discovery.txt"));
    const Header& header = document.header;
    EXPECT_EQ(header.mpc_code, "K93");
    EXPECT_EQ(header.contacts,
              (TextList{"LCO, 6740 Cortona Drive Suite 102, Goleta, CA 93117", "[tlister@lco.global]"}));
    EXPECT_EQ(header.observers, (TextList{"T. Lister, J. Chatelain, S. Greenstreet, E. Gomez"}));
    EXPECT_EQ(header.telescope, "1.0-m f/8 Ritchey-Chretien + CCD");
    EXPECT_EQ(header.network, "UCAC-4");
    EXPECT_EQ(header.ac2, "tlister@lco.global,sgreenstreet@lco.global,jchatelain@lco.global");
    ASSERT_EQ(document.observations.size(), 1u);
    EXPECT_EQ(document.observations[0].trk_sub, "N999r0q");
    EXPECT_EQ(document.observations[0].discovery, "*");
    EXPECT_TRUE(document.warnings.empty());
}

// Observations are checked by position: the first has only a provisional designation, the third
// has both designations, and the last has neither designation but has a tracklet identifier.
TEST_F(Obs80CorpusFile, UnknownDesignationsBecomeTracklets) {
    const AstrometryDocument document = parse_obs80(read_corpus_file("neoexchange/test_mpcobs_215426.dat"));
    ASSERT_EQ(document.observations.size(), 17u);
    EXPECT_EQ(document.observations.front().prov_id, "2002 JF45");
    EXPECT_EQ(document.observations[2].perm_id, "215426");
    EXPECT_EQ(document.observations[2].prov_id, "2002 JF45");
    EXPECT_EQ(document.observations.back().perm_id, "");
    EXPECT_EQ(document.observations.back().trk_sub, "boops");
}

// Matches the corpus table's entry for this file: zero observations and the "No supported
// observations found." rejection.
TEST_F(Obs80CorpusFile, HeaderLineCollectionHasNoObservations) {
    const AstrometryDocument document = parse_obs80(read_corpus_file("find_orb/details_header_lines.txt"));
    EXPECT_TRUE(document.observations.empty());
    EXPECT_FALSE(document.header.observers.empty());
    EXPECT_FALSE(document.warnings.empty());  // its free text and over-long lines
}

}  // namespace
}  // namespace vantiro
