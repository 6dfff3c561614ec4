/*
 * Lists the corpus files with what the own engine is expected to make of each, and gives tests
 * shared helpers for finding, reading and comparing them. Each CorpusFile entry holds a path
 * relative to the corpus root, the format detected from its text and name, the ADES block count,
 * the observation count read from the whole text, and a rejection message that is empty when the
 * file converts. The path helpers forward to test_support, so the root folder and the presence
 * check are defined in one place. observation_rows reduces a document to its observations so that
 * round-trip tests compare only what both formats carry.
 */
#include "corpus/corpus_files.hpp"

#include <array>
#include <cstdlib>

#include "core/pipeline.hpp"
#include "core/psv/psv.hpp"
#include "support/corpus.hpp"

namespace vantiro::corpus {
namespace {

// The rejection shared by the two files whose entries expect zero observations.
constexpr std::string_view kNoObservations = "No supported observations found.";
// The rejection for the one entry whose detected format is "xml"; that entry also expects zero
// observations.
constexpr std::string_view kHtmlPage = "Unknown source format: xml";

// Each entry's fields are, in order: path, detected format, block count, observation count and
// rejection. Only the two PSV files listed with 3 blocks hold more than one block.
constexpr std::array kFiles{
    CorpusFile{"MPCUtilities/obs80_lines_from_test_obs80.txt", "obs80", 1, 14, {}},
    CorpusFile{"NEOs.jl/2014AA.txt", "obs80", 1, 7, {}},
    CorpusFile{"NEOs.jl/2018LA.txt", "obs80", 1, 18, {}},
    CorpusFile{"NEOs.jl/2020NB1.txt", "obs80", 1, 44, {}},
    CorpusFile{"NEOs.jl/2023QR6.txt", "obs80", 1, 31, {}},
    CorpusFile{"NEOs.jl/2024MK.txt", "obs80", 1, 843, {}},
    CorpusFile{"NEOs.jl/2024PT5.txt", "obs80", 1, 410, {}},
    CorpusFile{"NEOs.jl/433_excerpt.txt", "obs80", 1, 95, {}},
    CorpusFile{"NEOs.jl/satellite.xml", "ades-xml-2022", 1, 3, {}},
    CorpusFile{"adam_core/psv2022_blank_and_space_fields.psv", "ades-psv-2022", 1, 3, {}},
    CorpusFile{"adam_core/psv2022_extra_columns_raStar_decStar.psv", "ades-psv-2022", 1, 2, {}},
    CorpusFile{"adam_core/psv2022_header_no_observations.psv", "ades-psv-2022", 1, 0, kNoObservations},
    CorpusFile{"adam_core/psv2022_minimal.psv", "ades-psv-2022", 1, 1, {}},
    CorpusFile{"adam_core/psv2022_three_blocks.psv", "ades-psv-2022", 3, 4, {}},
    CorpusFile{"adam_core/psv2022_two_contexts_one_table.psv", "ades-psv-2022", 1, 2, {}},
    CorpusFile{"adam_core/sample_ades.psv", "ades-psv-2022", 3, 4, {}},
    CorpusFile{"digest2/sample.obs", "obs80", 1, 3, {}},
    CorpusFile{"digest2/sample.xml", "ades-xml-2017", 1, 3, {}},
    CorpusFile{"digest2/sample1.obs", "obs80", 1, 4, {}},
    CorpusFile{"digest2/sample1.xml", "ades-xml-2017", 1, 4, {}},
    CorpusFile{"digest2/sample_old.obs", "obs80", 1, 9, {}},
    CorpusFile{"find_orb/details_header_lines.txt", "obs80", 1, 0, kNoObservations},
    CorpusFile{"find_orb/example.txt", "obs80", 1, 99, {}},
    CorpusFile{"neoexchange/obs80_line_types_from_test_sources_subs.txt", "obs80", 1, 38, {}},
    CorpusFile{"neoexchange/obs80_report_F65_MuSCAT.txt", "obs80", 1, 1, {}},
    CorpusFile{"neoexchange/obs80_report_K93_discovery.txt", "obs80", 1, 1, {}},
    CorpusFile{"neoexchange/obs80_report_W86.txt", "obs80", 1, 1, {}},
    CorpusFile{"neoexchange/psv2017_F65.psv", "ades-psv-2017", 1, 1, {}},
    CorpusFile{"neoexchange/psv2017_K93_discovery.psv", "ades-psv-2017", 1, 1, {}},
    CorpusFile{"neoexchange/psv2017_W86.psv", "ades-psv-2017", 1, 1, {}},
    CorpusFile{"neoexchange/psv2017_table_only_with_rms.psv", "ades-psv-2022", 1, 3, {}},
    CorpusFile{"neoexchange/test_mpcobs_13553.dat", "obs80", 1, 28, {}},
    CorpusFile{"neoexchange/test_mpcobs_215426.dat", "obs80", 1, 17, {}},
    CorpusFile{"neoexchange/test_mpcobs_N009ags.dat", "obs80", 1, 37, {}},
    CorpusFile{"neoexchange/test_mpcobs_P10pqB2.dat", "xml", 1, 0, kHtmlPage},
    CorpusFile{"neoexchange/test_mpcobs_WSAE9A6.dat", "obs80", 1, 6, {}},
    CorpusFile{"neoexchange/test_mpcorbit_2019EN.dat", "obs80", 1, 12, {}},
    CorpusFile{"neoexchange/test_multiframe.dat", "obs80", 1, 8, {}},
};

}  // namespace

std::filesystem::path corpus_root() { return test_support::corpus_root(); }

bool corpus_present() { return test_support::corpus_present(); }

// The span views a namespace-scope constexpr array, so it stays valid for the whole program.
std::span<const CorpusFile> corpus_files() { return kFiles; }

// `relative` is joined under the corpus root, so it takes the same form as the paths in kFiles.
std::string read_corpus_file(std::string_view relative) { return read_text((corpus_root() / relative).string()); }

// Keeps only the last path component, e.g. "NEOs.jl/2014AA.txt" gives "2014AA.txt", which callers
// pass to convert_text as the file's name.
std::string file_name(std::string_view relative) { return std::filesystem::path(relative).filename().string(); }

std::string observation_rows(const AstrometryDocument& document) {
    // Only the observations are copied, so a header difference between two documents cannot change
    // the rows written.
    AstrometryDocument observations_only;
    observations_only.observations = document.observations;
    const std::string psv = write_ades_psv(observations_only);
    // If the PSV had no newline, find returns npos and npos + 1 wraps to 0, so the whole text is
    // kept.
    return psv.substr(psv.find('\n') + 1);  // without the version line
}

}  // namespace vantiro::corpus
