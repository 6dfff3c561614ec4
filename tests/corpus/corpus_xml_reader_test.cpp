// Real ADES files written by other software: the XML reader, the block counter and a round trip
// through the XML writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/ades_xml/ades_xml.hpp"
#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/pipeline.hpp"
#include "support/corpus.hpp"
#include "support/named_conversions.hpp"

namespace vantiro {
namespace {

const std::filesystem::path kCorpus = vantiro::test_support::corpus_root();

class CorpusAdes : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "shared corpus not present";
    }

    static std::vector<std::filesystem::path> ades_files() {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".xml" || extension == ".psv")) {
                files.push_back(entry.path());
            }
        }
        return files;
    }
};

TEST_F(CorpusAdes, XmlFilesReadTheirOpticalObservations) {
    struct Expected {
        const char* path;
        AdesVersion version;
        std::size_t observations;
        const char* first_prov_id;
    };
    const Expected files[] = {
        {"digest2/sample.xml", AdesVersion::V2017, 3, "2016 SK99"},
        {"digest2/sample1.xml", AdesVersion::V2017, 4, "2023 MO1"},
        {"NEOs.jl/satellite.xml", AdesVersion::V2022, 3, "2000 AA"},
    };
    for (const Expected& file : files) {
        SCOPED_TRACE(file.path);
        const AstrometryDocument document = parse_ades_xml(read_text((kCorpus / file.path).string()));
        EXPECT_EQ(document.ades_version, file.version);
        ASSERT_EQ(document.observations.size(), file.observations);
        EXPECT_EQ(document.observations[0].prov_id, file.first_prov_id);
        for (const Observation& observation : document.observations) {
            EXPECT_TRUE(observation.ra_deg && observation.dec_deg && !observation.obs_time.empty());
            EXPECT_FALSE(observation.stn.empty());
        }
    }
}

TEST_F(CorpusAdes, BlocksAreCountedAsWritten) {
    struct Expected {
        const char* path;
        std::size_t blocks;
    };
    const Expected files[] = {
        {"adam_core/sample_ades.psv", 3},
        {"adam_core/psv2022_three_blocks.psv", 3},
        {"adam_core/psv2022_two_contexts_one_table.psv", 1},  // both headers come before the table
        {"adam_core/psv2022_minimal.psv", 1},
        {"digest2/sample.xml", 1},
    };
    for (const Expected& file : files) {
        const std::filesystem::path path = kCorpus / file.path;
        EXPECT_EQ(count_ades_blocks(read_text(path.string()), {}, path.filename().string()), file.blocks)
            << file.path;
    }
}

// The observation table of compact PSV output. The XML writer names the first station as the
// observatory when the header has none, so the header part may gain an observatory group.
std::string psv_tables(const std::string& psv) {
    std::string tables;
    bool in_table = false;
    for (std::size_t start = 0; start < psv.size();) {
        const std::size_t end = psv.find('\n', start) + 1;
        const std::string line = psv.substr(start, end - start);
        in_table = (in_table && line != "\n") || line.starts_with("permID|");
        if (in_table) tables += line;
        start = end;
    }
    return tables;
}

TEST_F(CorpusAdes, EveryFileSurvivesTheXmlWriterInBothVersionsAndEveryBlockMode) {
    for (const std::filesystem::path& path : ades_files()) {
        SCOPED_TRACE(path.string());
        const std::string text = read_text(path.string());
        const std::string name = path.filename().string();
        for (const char* mode : {"merge", "separate"}) {
            // Each version carries its own fields (2017 has no obsSubID, say): XML and PSV of one
            // version hold the same observations.
            for (const auto& [target, psv_target] : {std::pair{"ades-xml-2017", "ades-psv-2017"},
                                                     std::pair{"ades-xml-2022", "ades-psv-2022"}}) {
                std::string as_psv;
                try {
                    as_psv = convert_text(text, psv_target, "", name, mode);
                } catch (const ConversionError& error) {
                    EXPECT_STREQ(error.what(), "No supported observations found.");
                    continue;
                }
                const std::string xml = convert_text(text, target, "", name, mode);
                // XML written by the writer converts to the same observations as the original text.
                const std::string from_xml = convert_text(xml, psv_target, "", "", mode);
                EXPECT_EQ(psv_tables(from_xml), psv_tables(as_psv)) << target << " " << mode;
            }
        }
    }
}

}  // namespace
}  // namespace vantiro
