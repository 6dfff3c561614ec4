// The ADES PSV files of the corpus: their observations survive XML and the other PSV version,
// and the files that are not valid ADES read as documented.

#include <gtest/gtest.h>

#include <string>

#include "core/formats.hpp"
#include "corpus/corpus_ades_round_trips.hpp"
#include "corpus/corpus_files.hpp"
#include "support/named_conversions.hpp"

namespace vantiro::corpus {
namespace {

class PsvCorpus : public testing::Test {
protected:
    void SetUp() override {
        if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    }
};

bool is_ades_psv(const CorpusFile& file) { return file.detected.starts_with("ades-psv") && file.rejection.empty(); }

TEST_F(PsvCorpus, PsvToXmlAndBackKeepsObservationsAndHeader) {
    for (const CorpusFile& file : corpus_files()) {
        if (!is_ades_psv(file)) continue;
        for (const std::string_view via : {FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017,
                                           FORMAT_ADES_PSV_2022}) {
            expect_round_trip_through(file, via);
        }
    }
}

// Two header groups one after the other, then one table with rows of both stations: the table
// belongs to the second group, and each row keeps its own station.
TEST_F(PsvCorpus, TwoContextsBeforeOneTableReadAsOneBlock) {
    const AstrometryDocument document = parse_text(read_corpus_file("adam_core/psv2022_two_contexts_one_table.psv"));
    EXPECT_EQ(document.header.mpc_code, "W84");
    ASSERT_EQ(document.observations.size(), 2u);
    EXPECT_EQ(document.observations[0].stn, "695");
    EXPECT_EQ(document.observations[1].stn, "W84");
}

// neoexchange writes the discovery asterisk in the notes column; it stays a note, and OBS80
// output carries it in the note column 14, not in the discovery column 13.
TEST_F(PsvCorpus, AsteriskInNotesStaysANote) {
    const std::string obs80 = convert_text(read_corpus_file("neoexchange/psv2017_K93_discovery.psv"), FORMAT_OBS80);
    const std::string line = obs80.substr(obs80.rfind('\n', obs80.size() - 2) + 1);
    EXPECT_EQ(line.substr(12, 2), " *");
}

// A table without any header or version line, as a web page shows it, reads as PSV 2022.
TEST_F(PsvCorpus, BareTableReadsAsVersion2022) {
    const AstrometryDocument document = parse_text(read_corpus_file("neoexchange/psv2017_table_only_with_rms.psv"),
                                                   {}, "psv2017_table_only_with_rms.psv");
    EXPECT_EQ(document.source_format, Format::ades_psv(AdesVersion::V2022));
    ASSERT_EQ(document.observations.size(), 3u);
    EXPECT_EQ(document.observations[0].rms_ra, "0.090");
}

}  // namespace
}  // namespace vantiro::corpus
