// OBS80 -> ADES XML (keeping the precisions) -> OBS80 gives back ordinary optical lines column
// for column, and a second pass through XML gives the same XML: on a varied table of lines and
// on the real-world files of the shared corpus.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"
#include "reference/mpc80col/mpc80col_lineKind.hpp"
#include "reference/mpc80col_lines.hpp"
#include "reference/mpc80coltoxml_conversion.hpp"
#include "reference/psvtoxml/psvtoxml.hpp"
#include "reference/xmltompc80col/xmltompc80col.hpp"
#include "reference/xmltopsv/xmltopsv.hpp"
#include "support/corpus.hpp"
#include "support/test_files.hpp"
#include "text/decode.hpp"
#include "text/lines.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace fs = std::filesystem;
using vantiro::test_support::ScratchDir;
using vantiro::test_support::write_bytes;

const fs::path corpus = vantiro::test_support::corpus_root();

std::string toObs80(const std::string& xml) {
    const ScratchDir dir;
    write_bytes(dir / "in.xml", xml);
    std::ostringstream lines;
    std::ostringstream report;
    xmltompc80col(dir / "in.xml", lines, report);
    EXPECT_EQ(report.str(), "");
    return lines.str();
}

std::vector<std::string> splitLines(const std::string& text) {
    const std::string normalized = vantiro::text::normalize_newlines(text);
    std::vector<std::string> lines;
    for (const std::string_view line : vantiro::text::split_lines(normalized)) {
        lines.emplace_back(line);
    }
    return lines;
}

bool isHeader(const std::string& line) { return matchHeaderLine(line).has_value(); }

// The code of a line that the decoder accepts, or nothing.
std::optional<std::string> decodedCode(const std::string& line) {
    std::ostringstream ignored;
    SexagesimalCounts counts;
    DecodeContext context{ignored, counts, 0};
    try {
        const LineRecord record = decode80ColumnDataLine(line, context);
        const std::optional<std::string_view> code = textField(record, "code");
        return code ? std::optional<std::string>(*code) : std::nullopt;  // nothing for a blank line
    } catch (const AdesError&) {
        return std::nullopt;
    }
}

bool isPairCode(std::string_view code) { return code.size() == 1 && std::string_view("SsVvRr").find(code) != std::string_view::npos; }

// A line that is written back as it was read: an optical observation of one line (no radar,
// satellite or roving pair, no "x" that comes back as "X", no band without a magnitude, nothing
// in the unused columns 57-65) that the decoder accepts.
bool isOrdinaryOpticalLine(const std::string& line) {
    const std::optional<std::string> code = decodedCode(line);
    const bool bandWithoutMagnitude =
        vantiro::text::slice(line, 65, 70) == "     " && vantiro::text::slice(line, 70, 71) != " ";
    const bool unusedColumnsBlank = vantiro::text::slice(line, 56, 65) == "         ";
    return code && *code != "0" && *code != "x" && !isPairCode(*code) && !bandWithoutMagnitude && unusedColumnsBlank;
}

TEST(Mpc80ColRoundTrip, OrdinaryOpticalLinesComeBackColumnForColumn) {
    const std::string input = vantiro::test_support::read_bytes(vantiro::test_support::fixture("mpc80col/roundtrip.obs80"));
    const test::Mpc80Conversion xml = test::convertObs80(input);
    ASSERT_TRUE(xml.xml.has_value());
    EXPECT_EQ(xml.report, "");
    const std::vector<std::string> original = splitLines(input);
    for (const std::string& line : original) {
        ASSERT_TRUE(isHeader(line) || isOrdinaryOpticalLine(line)) << line;
    }
    EXPECT_EQ(splitLines(toObs80(*xml.xml)), original);
}

TEST(Mpc80ColRoundTrip, InterstellarObjectsAndCometsComeBackThroughXmlAndPsv) {
    // Numbered interstellar objects alone and with their provisional designation, a satellite
    // pair of one, numbered periodic and defunct comets, a fragment, a C/ and an A/ object.
    const std::string input =
        vantiro::test_support::read_bytes(vantiro::test_support::fixture("mpc80col/interstellar.obs80"));
    const test::Mpc80Conversion xml = test::convertObs80(input);
    ASSERT_TRUE(xml.xml.has_value());
    EXPECT_EQ(xml.report, "");
    EXPECT_NE(xml.xml->find("<permID>1I</permID>"), std::string::npos);
    EXPECT_NE(xml.xml->find("<provID>I/2017 U1</provID>"), std::string::npos);

    const ScratchDir dir;
    write_bytes(dir / "first.xml", *xml.xml);
    xmltopsv(dir / "first.xml", dir / "out.psv");
    std::ostringstream report;
    psvtoxml(dir / "out.psv", dir / "back.xml", report);
    EXPECT_EQ(report.str(), "");
    std::vector<std::string> observations;
    for (const std::string& line : splitLines(input)) {
        if (!isHeader(line)) observations.push_back(line);
    }
    for (const std::string& converted :
         {*xml.xml, vantiro::test_support::read_bytes(dir / "back.xml")}) {
        std::vector<std::string> back;
        for (const std::string& line : splitLines(toObs80(converted))) {
            if (!isHeader(line)) back.push_back(line);
        }
        EXPECT_EQ(back, observations);
    }
}

TEST(Mpc80ColRoundTrip, PairsComeBackAsTheSameObservations) {
    // Radar and optical observations go to blocks of their own: an obsData holds one kind.
    std::string input = "COD 251\n" + test::radarFirstLine + "\n" + test::radarSecondLine + "\nCOD C51\n";
    for (const std::string& line : {test::satelliteFirstLine, test::satelliteSecondLine, test::roverFirstLine,
                                    test::roverSecondLine}) {
        input += line + "\n";
    }
    const test::Mpc80Conversion first = test::convertObs80(input);
    ASSERT_TRUE(first.xml.has_value());
    const std::string obs80 = toObs80(*first.xml);
    EXPECT_EQ(splitLines(obs80).size(), 2u + 4 + 2 + 2);  // the radar pair was split in two pairs
    const test::Mpc80Conversion second = test::convertObs80(obs80);
    EXPECT_EQ(second.xml, first.xml);
}

// The lines the converter reported as left out of a broken pair.
std::set<std::string> linesOfBrokenPairs(const std::string& report) {
    std::set<std::string> lines;
    for (const std::string& line : splitLines(report)) {
        for (const std::string_view prefix : {"oldDataLLine ", "dataLine     "}) {
            if (line.starts_with(prefix)) {
                lines.insert(line.substr(prefix.size()));
            }
        }
    }
    return lines;
}

TEST(Mpc80ColRoundTrip, CorpusFilesComeBack) {
    if (!fs::exists(corpus)) {
        GTEST_SKIP() << "no corpus at " << corpus;
    }
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".txt" && extension != ".dat" && extension != ".obs") ||
            entry.path().filename() == "details_header_lines.txt") {
            continue;  // not OBS80 files, or a collection of header lines only
        }
        ++files;
        const std::string input = vantiro::text::decode_file_bytes(vantiro::test_support::read_bytes(entry.path()));
        const test::Mpc80Conversion first = test::convertObs80(input);
        ASSERT_TRUE(first.xml.has_value()) << entry.path() << "\n" << first.report;
        // The single-line observations that were converted, and the lines written for them.
        const std::set<std::string> leftOut = linesOfBrokenPairs(first.report);
        std::vector<std::string> converted;
        for (const std::string& line : splitLines(input)) {
            const std::string columns(vantiro::text::slice(line, 0, 80));
            const std::optional<std::string> code = decodedCode(columns);
            if (code && *code != "0" && !isPairCode(*code) && !leftOut.contains(columns)) {
                converted.push_back(columns);
            }
        }
        const std::string obs80 = toObs80(*first.xml);
        std::vector<std::string> written;
        for (const std::string& line : splitLines(obs80)) {
            if (!isHeader(line) && !isPairCode(line.substr(14, 1))) {
                written.push_back(line);
            }
        }
        ASSERT_EQ(written.size(), converted.size()) << entry.path();
        for (std::size_t i = 0; i < written.size(); ++i) {
            if (isOrdinaryOpticalLine(converted[i])) {
                EXPECT_EQ(written[i], converted[i]) << entry.path();
            }
        }
        EXPECT_EQ(test::convertObs80(obs80).xml, first.xml) << entry.path();
    }
    EXPECT_GT(files, 10);
}

}  // namespace
}  // namespace ades
