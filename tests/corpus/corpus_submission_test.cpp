// The real 80-column reports of the corpus (a header, then observation lines whose column 72 is
// blank): their default ADES output, XML and PSV of both versions, passes the submission schema.
// Every PSV written of any corpus file reads back whole.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/conversion_request.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "core/toolkit_checks.hpp"
#include "corpus/corpus_files.hpp"

namespace vantiro::corpus {
namespace {

bool has_header(const std::string& text) { return text.starts_with("COD ") || text.find("\nCOD ") != std::string::npos; }

TEST(CorpusReports, DefaultAdesOutputPassesTheSubmissionSchema) {
    if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    std::size_t reports = 0;
    for (const CorpusFile& file : corpus_files()) {
        if (file.detected != FORMAT_OBS80 || !file.rejection.empty()) continue;
        const std::string text = read_corpus_file(file.path);
        if (!has_header(text)) continue;
        ++reports;
        for (const Format target : {Format::ades_xml(AdesVersion::V2022), Format::ades_xml(AdesVersion::V2017),
                                    Format::ades_psv(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2017)}) {
            SCOPED_TRACE(std::string(file.path) + " to " + std::string(target.name()));
            ConversionRequest request;
            request.target = target;
            const std::string output = convert(request, text);
            const std::string xml = target.is_ades_xml() ? output : test_support::psvtoxml_of(output);
            EXPECT_EQ(test_support::submit_schema_errors(xml), std::vector<std::string>{});
        }
    }
    EXPECT_GE(reports, 3u);  // the three neoexchange reports at least
}

// Every PSV the own engine writes of a corpus file reads back whole through psvtoxml and the own
// reader, every row as wide as its table.
TEST(CorpusPsvOutputs, EveryPsvWrittenReadsBackWhole) {
    if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    for (const CorpusFile& file : corpus_files()) {
        if (!file.rejection.empty()) continue;
        const std::string text = read_corpus_file(file.path);
        for (const Format target : {Format::ades_psv(AdesVersion::V2022), Format::ades_psv(AdesVersion::V2017)}) {
            SCOPED_TRACE(std::string(file.path) + " to " + std::string(target.name()));
            ConversionRequest request;
            request.target = target;
            request.filename = file_name(file.path);
            EXPECT_EQ(test_support::psv_read_back_faults(convert(request, text)), std::vector<std::string>{});
        }
    }
}

}  // namespace
}  // namespace vantiro::corpus
