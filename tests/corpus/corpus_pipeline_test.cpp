// Every file of the real-world corpus through detection, block counting and the own engine to
// every target: each converts, or fails with the message the table gives for it, and every output
// reads back whole and passes validation.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/blocks.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "corpus/corpus_files.hpp"
#include "support/named_conversions.hpp"
#include "text/lines.hpp"

namespace vantiro::corpus {
namespace {

// OBS80 header lines are written whole, so a long comment or contact gives a line of 80 columns
// or more, which reads back as an observation line and is skipped with a warning. Such warnings
// are expected; any other warning is not.
bool is_long_header_line(std::string_view line) {
    return line.size() >= 80 && line[3] == ' ' &&
           std::all_of(line.begin(), line.begin() + 3, [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::vector<std::string> unexpected_warnings(const AstrometryDocument& back, std::string_view output) {
    std::vector<std::string_view> long_header_starts;
    for (const std::string_view line : text::split_lines(output)) {
        if (is_long_header_line(line)) long_header_starts.push_back(line.substr(0, 24));
    }
    std::vector<std::string> unexpected;
    for (const std::string& warning : back.warnings) {
        const bool expected =
            std::any_of(long_header_starts.begin(), long_header_starts.end(),
                        [&](std::string_view start) { return warning.ends_with(start); }) ||
            (!long_header_starts.empty() && warning.starts_with("Skipped invalid OBS80 line: "));
        if (!expected) unexpected.push_back(warning);
    }
    return unexpected;
}

class Corpus : public testing::Test {
protected:
    void SetUp() override {
        if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    }
};

TEST_F(Corpus, EveryFileHasAnEntryInTheTable) {
    const auto files = corpus_files();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus_root())) {
        if (!entry.is_regular_file() || entry.path().filename() == "PROVENANCE.md") continue;
        const std::string relative = std::filesystem::relative(entry.path(), corpus_root()).generic_string();
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const CorpusFile& file) { return file.path == relative; }))
            << relative << " is new: add it to the table in corpus_files.cpp and to docs/corpus.md";
    }
}

TEST_F(Corpus, DetectionBlocksAndObservationsAreAsListed) {
    for (const CorpusFile& file : corpus_files()) {
        SCOPED_TRACE(std::string(file.path));
        const std::string path = (corpus_root() / file.path).string();
        const std::string text = read_text(path);
        EXPECT_EQ(detect_format(path), file.detected);
        EXPECT_EQ(count_ades_blocks(text, {}, file_name(file.path)), file.blocks);
        if (file.detected == "xml") continue;  // no reader takes it
        EXPECT_EQ(parse_text(text, {}, file_name(file.path)).observations.size(), file.observations);
    }
}

TEST_F(Corpus, EveryFileConvertsToEveryTargetOrSaysWhyNot) {
    for (const CorpusFile& file : corpus_files()) {
        const std::string text = read_corpus_file(file.path);
        for (const std::string_view target : target_formats()) {
            SCOPED_TRACE(std::string(file.path) + " to " + std::string(target));
            if (!file.rejection.empty()) {
                try {
                    convert_text(text, target, {}, file_name(file.path));
                    ADD_FAILURE() << "converted, but the table says: " << file.rejection;
                } catch (const ConversionError& error) {
                    EXPECT_EQ(error.what(), file.rejection);
                }
                continue;
            }
            const std::string output = convert_text(text, target, {}, file_name(file.path));
            EXPECT_EQ(detect_format_text(output), target);
            const AstrometryDocument back = parse_text(output, target);
            const std::vector<std::string> unexpected = unexpected_warnings(back, output);
            EXPECT_TRUE(unexpected.empty()) << unexpected.front();
            // Merging drops nothing here: no corpus file repeats an observation across blocks.
            EXPECT_EQ(back.observations.size(), file.observations);
            EXPECT_EQ(validate_text(output, target), back.warnings);
        }
    }
}

TEST_F(Corpus, MultiBlockFilesConvertBlockByBlock) {
    for (const CorpusFile& file : corpus_files()) {
        if (file.blocks < 2) continue;
        const std::string text = read_corpus_file(file.path);
        for (const std::string_view target : {FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2022}) {
            SCOPED_TRACE(std::string(file.path) + " to " + std::string(target));
            const std::string output = convert_text(text, target, {}, file_name(file.path), "separate");
            EXPECT_EQ(count_ades_blocks(output, target), file.blocks);
            EXPECT_EQ(parse_text(convert_text(output, FORMAT_ADES_PSV_2022, target), FORMAT_ADES_PSV_2022)
                          .observations.size(),
                      file.observations);
        }
    }
}

}  // namespace
}  // namespace vantiro::corpus
