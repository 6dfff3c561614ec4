// The OBS80 files of the corpus: no line disappears without a warning, and observations keep
// their values through ADES (XML and PSV, both versions) and back to OBS80, to the precision of
// the OBS80 writer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats.hpp"
#include "core/obs80/obs80.hpp"
#include "core/obs80/obs80_dates.hpp"
#include "core/obs80/obs80_reader.hpp"
#include "corpus/corpus_files.hpp"
#include "obs80/line_error.hpp"
#include "support/named_conversions.hpp"
#include "text/case.hpp"
#include "text/lines.hpp"
#include "text/whitespace.hpp"

namespace vantiro::corpus {
namespace {

class Obs80Corpus : public testing::Test {
protected:
    void SetUp() override {
        if (!corpus_present()) GTEST_SKIP() << "the shared corpus is not beside the checkout";
    }
};

bool is_obs80(const CorpusFile& file) { return file.detected == FORMAT_OBS80; }

// The corpus is ASCII, so bytes are columns here.
bool is_header_line(std::string_view line) {
    constexpr std::array<std::string_view, 11> kKeywords{"COD", "CON", "OBS", "MEA", "TEL", "ACK",
                                                         "NET", "AC2", "COM", "BND", "NUM"};
    if (line.size() == 80) return false;  // header lines may be of any other length
    for (const std::string_view keyword : kKeywords) {
        if (line.starts_with(keyword)) return true;
    }
    return false;
}

// Every line is a header line, (one of the lines of) an observation, or a skipped line reported
// with its number and text.
TEST_F(Obs80Corpus, EveryLineIsAnObservationAHeaderOrASkippedLine) {
    for (const CorpusFile& file : corpus_files()) {
        if (!is_obs80(file)) continue;
        SCOPED_TRACE(std::string(file.path));
        const std::string text = read_corpus_file(file.path);
        const AstrometryDocument document = parse_obs80(text);
        std::vector<std::string> observation_lines;
        for (const Observation& observation : document.observations) {
            for (const std::string_view line : text::split_lines(observation.raw_obs80)) {
                observation_lines.emplace_back(line);
            }
        }
        std::size_t number = 0;
        for (const std::string_view line : text::split_lines(text)) {
            ++number;
            if (text::trim(line).empty() || is_header_line(line)) continue;
            std::string padded(line.substr(0, 80));
            padded.resize(80, ' ');
            const bool read = std::find(observation_lines.begin(), observation_lines.end(), padded) !=
                              observation_lines.end();
            const bool reported = std::any_of(document.skipped.begin(), document.skipped.end(),
                                              [&](const SkippedLine& skipped) {
                                                  return skipped.line_number == number && skipped.text == line;
                                              });
            EXPECT_TRUE(read || reported) << number << ": " << line;
        }
    }
}

// A line the 80-column layer decodes reads the same from the layer's values as by the column
// rules of lines it does not take: the reader decodes each line once.
TEST_F(Obs80Corpus, DecodedLinesReadAsTheColumnRulesReadThem) {
    std::size_t compared = 0;
    for (const CorpusFile& file : corpus_files()) {
        if (!is_obs80(file)) continue;
        SCOPED_TRACE(std::string(file.path));
        const std::string text = read_corpus_file(file.path);
        for (const std::string_view line : text::split_lines(text)) {
            const Obs80Line padded(line);
            obs80::DecodedLine decoded;
            try {
                decoded = obs80::decode_line(padded.padded(), {});
            } catch (const obs80::LineError&) {
                continue;
            }
            if (decoded.header || decoded.kind != obs80::LineKind::Optical) continue;
            Observation by_layer;
            read_decoded_optical(decoded, padded, by_layer);
            Observation by_columns;
            read_obs80_optical(padded, by_columns);
            EXPECT_EQ(by_layer, by_columns) << line;
            ++compared;
        }
    }
    EXPECT_GT(compared, 1000u);
}

// The lines an ADES round trip cannot give back character for character, with the reason:
// ADES has no place for them (columns 57-65, a band without a magnitude), writes a withdrawn
// observation's code in capitals, or the version has no subFrm for a B1950 line.
bool comes_back_verbatim(std::string_view line, std::string_view version) {
    const std::string_view code = line.substr(14, 1);
    if (code == "x") return false;
    if (code == "A" && version.ends_with("2017")) return false;
    const bool pair_second_line = code == "s" || code == "v" || code == "r";
    // Both engines write the catalogue code into column 72 of a roving second line, as the first
    // line has it; archive files leave it blank.
    if (code == "v" && line.substr(71, 1) == " ") return false;
    if (!pair_second_line && line.substr(56, 9) != "         ") return false;
    if (!pair_second_line && code != "R" && line.substr(65, 5) == "     " && line.substr(70, 1) != " ") return false;
    return true;
}

// Through the archive form each observation's lines come back as they were.
TEST_F(Obs80Corpus, ArchiveRoundTripGivesBackEveryLine) {
    for (const CorpusFile& file : corpus_files()) {
        if (!is_obs80(file) || !file.rejection.empty()) continue;
        const std::string text = read_corpus_file(file.path);
        const AstrometryDocument original = parse_obs80(text, nullptr, RawObs80Lines::Keep, Obs80Fields::Archive);
        for (const std::string_view via : {FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017,
                                           FORMAT_ADES_PSV_2022}) {
            SCOPED_TRACE(std::string(file.path) + " through " + std::string(via));
            const std::string ades = convert_text(text, via, {}, file_name(file.path), "merge", true, nullptr, nullptr, true);
            const AstrometryDocument back = parse_obs80(convert_text(ades, FORMAT_OBS80, via));
            ASSERT_EQ(back.observations.size(), original.observations.size());
            // PSV puts radar observations in a table of their own, after the optical ones.
            std::vector<std::string> written;
            for (const Observation& observation : back.observations) written.push_back(observation.raw_obs80.str());
            for (const Observation& observation : original.observations) {
                const std::string_view lines = observation.raw_obs80;
                // Valid lines only: those the toolkit's decoder reads, which give their precisions.
                bool verbatim = observation.kind == ObservationKind::Radar || observation.fields.has(AdesFieldId::precTime);
                for (const std::string_view line : text::split_lines(lines)) verbatim = verbatim && comes_back_verbatim(line, via);
                if (verbatim) {
                    EXPECT_NE(std::find(written.begin(), written.end(), lines), written.end()) << lines;
                }
            }
        }
    }
}

// Column 15 as the compact OBS80 writer writes it, read back: codes without a mode of their own
// become blank, which reads as PHO.
std::string mode_after_obs80(std::string_view mode) {
    for (const char* kept : {"CCD", "CMO", "PHO", "PHo", "OCC"}) {
        if (mode == kept) return std::string(mode);
    }
    return "PHO";
}

// Columns 1-12 hold at most seven characters of a tracklet identifier: an eight-character one
// loses its first character when it is packed.
std::string trk_sub_after_obs80(std::string_view trk_sub) {
    return std::string(trk_sub.size() == 8 ? trk_sub.substr(1) : trk_sub);
}

double microseconds_between(std::string_view a, std::string_view b) {
    return std::abs(static_cast<double>((parse_iso_time(a) - parse_iso_time(b)).count()));
}

void expect_same_observation(const Observation& original, const Observation& back) {
    EXPECT_EQ(back.perm_id, original.perm_id);
    EXPECT_EQ(back.prov_id, original.prov_id);
    EXPECT_EQ(back.trk_sub, trk_sub_after_obs80(original.trk_sub));
    EXPECT_EQ(back.discovery, original.discovery);
    EXPECT_EQ(back.notes, original.notes);
    // Written by the toolkit's line rules (an observation with a reference or a program code)
    // every mode keeps its code; written compactly, some become blank.
    EXPECT_TRUE(back.mode == original.mode || back.mode == mode_after_obs80(original.mode)) << back.mode;
    EXPECT_EQ(back.stn, original.stn);
    EXPECT_EQ(back.mag, original.mag);
    EXPECT_EQ(back.band, original.band);
    EXPECT_EQ(back.ast_cat, original.ast_cat);
    // The day is written with six decimals (86.4 ms) from a time kept to the millisecond.
    EXPECT_LE(microseconds_between(back.obs_time, original.obs_time), 43'200 + 1'000);
    // Right ascension is written to 0.01 s of time, declination to 0.1 arcsecond.
    ASSERT_TRUE(back.ra_deg && back.dec_deg);
    EXPECT_NEAR(*back.ra_deg, *original.ra_deg, 0.005 * 15 / 3600 + 1e-9);
    EXPECT_NEAR(*back.dec_deg, *original.dec_deg, 0.05 / 3600 + 1e-9);
}

TEST_F(Obs80Corpus, ObservationsSurviveAdesAndBack) {
    for (const CorpusFile& file : corpus_files()) {
        if (!is_obs80(file) || !file.rejection.empty()) continue;
        const std::string text = read_corpus_file(file.path);
        const AstrometryDocument original = parse_obs80(text);
        for (const std::string_view via : {FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017,
                                           FORMAT_ADES_PSV_2022}) {
            SCOPED_TRACE(std::string(file.path) + " through " + std::string(via));
            const std::string ades = convert_text(text, via, {}, file_name(file.path));
            const AstrometryDocument back = parse_obs80(convert_text(ades, FORMAT_OBS80, via));
            EXPECT_TRUE(back.warnings.empty()) << back.warnings.front();
            EXPECT_EQ(back.header.mpc_code, original.header.mpc_code);
            ASSERT_EQ(back.observations.size(), original.observations.size());
            // PSV writes radar observations in a table of their own, after the optical ones.
            const auto optical = [](const AstrometryDocument& document) {
                std::vector<const Observation*> kept;
                for (const Observation& observation : document.observations) {
                    if (observation.kind == ObservationKind::Optical) kept.push_back(&observation);
                }
                return kept;
            };
            const std::vector<const Observation*> original_optical = optical(original);
            const std::vector<const Observation*> back_optical = optical(back);
            ASSERT_EQ(back_optical.size(), original_optical.size());
            for (std::size_t i = 0; i < back_optical.size(); ++i) {
                SCOPED_TRACE(original_optical[i]->raw_obs80);
                expect_same_observation(*original_optical[i], *back_optical[i]);
            }
        }
    }
}

}  // namespace
}  // namespace vantiro::corpus
