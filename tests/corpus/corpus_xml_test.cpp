// The ADES XML files of the corpus: their observations survive PSV and the other XML version,
// and the files that are not valid ADES read as documented.

#include <gtest/gtest.h>

#include <string>

#include "core/formats.hpp"
#include "corpus/corpus_ades_round_trips.hpp"
#include "corpus/corpus_files.hpp"
#include "support/named_conversions.hpp"

namespace vantiro::corpus {
namespace {

class XmlCorpus : public testing::Test {
protected:
    void SetUp() override {
        if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    }
};

bool is_ades_xml(const CorpusFile& file) { return file.detected.starts_with("ades-xml"); }

TEST_F(XmlCorpus, XmlToPsvAndBackKeepsObservationsAndHeader) {
    for (const CorpusFile& file : corpus_files()) {
        if (!is_ades_xml(file)) continue;
        for (const std::string_view via : {FORMAT_ADES_PSV_2017, FORMAT_ADES_PSV_2022, FORMAT_ADES_XML_2017,
                                           FORMAT_ADES_XML_2022}) {
            expect_round_trip_through(file, via);
        }
    }
}

// digest2 writes observations in a block without obsContext: the header stays empty, and the
// writers name the first station as the observatory.
TEST_F(XmlCorpus, ObservationsWithoutContextGetTheirStationAsObservatoryOnOutput) {
    const std::string text = read_corpus_file("digest2/sample1.xml");
    const AstrometryDocument document = parse_text(text);
    EXPECT_TRUE(document.warnings.empty());
    EXPECT_EQ(document.header.mpc_code, "");
    EXPECT_EQ(document.observations.front().band, "Pw");
    EXPECT_EQ(document.observations.front().ast_cat, "Gaia3E");
    EXPECT_TRUE(convert_text(text, FORMAT_OBS80).starts_with("COD F51\n"));
}

// The same three observations come as OBS80 and as ADES XML from digest2.
TEST_F(XmlCorpus, XmlAndObs80OfTheSameObservationsAgree) {
    const AstrometryDocument from_xml = parse_text(read_corpus_file("digest2/sample.xml"));
    const AstrometryDocument from_obs80 = parse_text(read_corpus_file("digest2/sample.obs"));
    ASSERT_EQ(from_xml.observations.size(), from_obs80.observations.size());
    for (std::size_t i = 0; i < from_xml.observations.size(); ++i) {
        const Observation& xml = from_xml.observations[i];
        const Observation& obs80 = from_obs80.observations[i];
        EXPECT_EQ(xml.best_id(), obs80.best_id());
        EXPECT_EQ(xml.stn, obs80.stn);
        EXPECT_EQ(xml.mag, obs80.mag);
        EXPECT_EQ(xml.ast_cat, obs80.ast_cat);
        EXPECT_NEAR(*xml.ra_deg, *obs80.ra_deg, 1e-6);
        EXPECT_NEAR(*xml.dec_deg, *obs80.dec_deg, 1e-6);
    }
}

}  // namespace
}  // namespace vantiro::corpus
