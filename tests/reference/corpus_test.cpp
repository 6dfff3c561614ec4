// Real 80-column files written by other software: every optical line's identifier, date, right
// ascension and declination go through the conversions and their checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "support/corpus.hpp"
#include "text/lines.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace fs = std::filesystem;

// The corpus root is resolved once, at static initialization. The tests skip when it does not
// exist.
const fs::path corpus = vantiro::test_support::corpus_root();

// Binary mode keeps every byte, carriage returns included, so the line lengths measured later are
// those of the file.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Optical lines: 80 characters, an optical observation code in column 15, digits in 16-19.
std::vector<std::string> opticalLines(const fs::path& path) {
    std::vector<std::string> lines;
    const std::string text = readFile(path);
    for (const std::string_view line : vantiro::text::split_lines(text)) {
        // Length is measured with vantiro::text::length rather than bytes. Index 14 is column 15,
        // and a blank there counts as an accepted code. Indices 15 to 18 must all be digits.
        if (vantiro::text::length(line) != 80 || std::string_view("A PeCBTMcEOHNnSVXx").find(line[14]) == std::string_view::npos ||
            line.substr(15, 4).find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        lines.emplace_back(line);
    }
    return lines;
}

struct Outcome {
    int lines = 0;
    std::vector<std::string> failures;
};

Outcome checkFile(const fs::path& path) {
    Outcome outcome;
    SexagesimalCounts counts;
    std::ostringstream warnings;
    for (const std::string& line : opticalLines(path)) {
        ++outcome.lines;
        // The first 12 columns hold the packed identifier that is unpacked and packed again.
        const std::string field = line.substr(0, 12);
        try {
            const IdentifierTriple triple = unpackPackedID(field);
            const std::string repacked = packTupleID(triple, warnings);
            // A repacked field may differ from the original without failing in two cases: a blank
            // at index 4 together with '0' at index 11, or a triple holding both a permID and a
            // trkSub.
            const bool aSlashForm = field[4] == ' ' && field[11] == '0';
            const bool numberAndTracklet = triple.permID && triple.trkSub;
            if (repacked != field && !aSlashForm && !numberAndTracklet) {
                outcome.failures.push_back("repacked '" + repacked + "': " + line);
            }
            // Date comes from columns 16-32, right ascension from 33-44 and declination from
            // 45-56, all counted from 1.
            LineRecord record{{"date", line.substr(15, 17)},
                              {"raSexagesimal", line.substr(32, 12)},
                              {"decSexagesimal", line.substr(44, 12)}};
            checkDate(record, counts);
            checkRa(record, counts);
            checkDec(record, counts);
        } catch (const AdesError& error) {
            outcome.failures.push_back(std::string(error.what()) + ": " + line);
        }
    }
    return outcome;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Each listed file must yield at least one optical line and no failures at all.
TEST(Corpus, ArchiveAndSubmissionLinesConvertAndComeBack) {
    if (!fs::exists(corpus)) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    for (const char* file : {"NEOs.jl/2014AA.txt", "NEOs.jl/2018LA.txt", "NEOs.jl/2020NB1.txt",
                             "NEOs.jl/2023QR6.txt", "NEOs.jl/2024MK.txt", "NEOs.jl/2024PT5.txt",
                             "NEOs.jl/433_excerpt.txt", "neoexchange/test_mpcobs_13553.dat",
                             "neoexchange/test_mpcorbit_2019EN.dat", "MPCUtilities/obs80_lines_from_test_obs80.txt",
                             "digest2/sample.obs", "digest2/sample1.obs", "digest2/sample_old.obs",
                             "neoexchange/obs80_report_K93_discovery.txt", "neoexchange/obs80_report_W86.txt",
                             "neoexchange/obs80_report_F65_MuSCAT.txt", "neoexchange/test_mpcobs_N009ags.dat",
                             "neoexchange/test_mpcobs_WSAE9A6.dat", "neoexchange/test_multiframe.dat",
                             "neoexchange/obs80_line_types_from_test_sources_subs.txt"}) {
        const Outcome outcome = checkFile(corpus / file);
        EXPECT_GT(outcome.lines, 0) << file;
        EXPECT_TRUE(outcome.failures.empty()) << file << ":\n" << joined(outcome.failures);
    }
}

// Files with lines a strict reader must refuse: non-standard designations ("    Example1",
// "boops"), blank-padded sexagesimal fields (" 3 49  9.89") that do not convert back alike.
TEST(Corpus, OddLinesFailWithAMessage) {
    if (!fs::exists(corpus)) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    // Each file must produce failures, and every failure must begin with one of the two expected
    // messages.
    for (const char* file : {"find_orb/example.txt", "neoexchange/test_mpcobs_215426.dat"}) {
        const Outcome outcome = checkFile(corpus / file);
        EXPECT_FALSE(outcome.failures.empty()) << file;
        for (const std::string& failure : outcome.failures) {
            EXPECT_TRUE(failure.starts_with("Can't unpack '") || failure.starts_with("Invalid Sexagesimal string ("))
                << failure;
        }
    }
}

}  // namespace
}  // namespace ades
