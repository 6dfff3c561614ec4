// The hand-written line-kind matcher of the 80-column decoder against the quoted patterns, on
// mutated lines of every kind (non-ASCII characters and Unicode digits included).

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "reference/mpc80col/mpc80col_lineKind.hpp"
#include "reference/mpc80col_lines.hpp"
#include "reference/mpc80col/mpc80col_patterns.hpp"
#include "text/regex.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

using vantiro::text::Regex;

// The pool a mutation draws from. Three of its 28 entries are blanks, so blank-padded fields stay
// likely. The tab and carriage return are control characters, and the last three are characters of
// more than one UTF-8 byte.
const std::vector<std::string> pieces{" ", " ",  " ", "0", "1", "2", "7", ".", "+", "-", "*", "~", "a",
                                      "e", "f", "C", "S", "R", "r", "s", "v", "V", "_", "\t", "\r",
                                      "\u0663",  // ARABIC-INDIC DIGIT THREE: a digit for \d only
                                      "\u00e9", "\u00a0"};

// Replaces characters of `line` by random pieces, keeping its length in characters most of the time.
std::string mutate(const std::string& line, std::mt19937& random) {
    // below(n) draws uniformly from 0 to n-1, so it is only given a nonzero size.
    auto below = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    std::vector<std::string> characters;
    // Splits the line into one string per code point, with next_code_point moving offset past each
    // one. An edit therefore replaces a whole character and never leaves half of a UTF-8 sequence.
    for (std::size_t offset = 0; offset < line.size();) {
        const std::size_t start = offset;
        vantiro::text::next_code_point(line, offset);
        characters.push_back(line.substr(start, offset - start));
    }
    // One to three edits per line.
    const std::size_t edits = 1 + below(3);
    for (std::size_t i = 0; i < edits; ++i) {
        const std::size_t at = below(characters.size());
        // Out of 20 draws, one erases a character and one inserts a piece, and each of these
        // shifts every later column by one. The other 18 overwrite one character with a
        // one-character piece, which keeps the length in characters.
        switch (below(20)) {
        case 0: characters.erase(characters.begin() + static_cast<long>(at)); break;
        case 1: characters.insert(characters.begin() + static_cast<long>(at), pieces[below(pieces.size())]); break;
        default: characters[at] = pieces[below(pieces.size())]; break;
        }
    }
    // Rejoins the characters. An erase and an insert on the same line give back 80 characters,
    // with the columns between them shifted.
    std::string text;
    for (const std::string& character : characters) {
        text += character;
    }
    return text;
}

// Every mutated 80-character line must get from matchDataLine the kind of the first regex in the
// table that matches it, or nothing when none matches.
TEST(Mpc80ColPatterns, TheDataLineMatcherAgreesWithThePatterns) {
    // The table order is the order of precedence, since only the first match counts. Satellite and
    // roving first lines have no pattern of their own: S and V are in the code class of
    // normalLineRegex, so they come out as Optical.
    const std::pair<Regex, LineKind> patterns[] = {
        {Regex(normalLineRegex), LineKind::Optical},
        {Regex(radarFirstLineRegex), LineKind::RadarFirst},
        {Regex(radarSecondLineRegex), LineKind::RadarSecond},
        {Regex(satelliteSecondLineRegex), LineKind::SatelliteSecond},
        {Regex(roverSecondLineRegex), LineKind::RoverSecond},
    };
    const std::vector<std::string> seeds{test::opticalLine,        test::radarFirstLine,  test::radarSecondLine,
                                         test::satelliteFirstLine, test::satelliteSecondLine, test::roverFirstLine,
                                         test::roverSecondLine};
    // A fixed seed gives the same 60,000 lines on every run, so a failing line can be reproduced.
    std::mt19937 random(80);
    int matched = 0;
    for (int i = 0; i < 60'000; ++i) {
        // Seeds are taken in turn, so each line kind gets about a seventh of the lines.
        const std::string line = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        if (vantiro::text::length(line) != 80) {
            continue;  // the decoder asks only about lines of 80 characters
        }
        std::optional<LineKind> expected;
        for (const auto& [pattern, kind] : patterns) {
            if (!expected && pattern.match(line)) {
                expected = kind;
            }
        }
        // The line is printed between brackets so that trailing blanks and control characters show
        // in a failure.
        ASSERT_EQ(matchDataLine(LineColumns(line)), expected) << '[' << line << ']';
        matched += expected.has_value();
    }
    EXPECT_GT(matched, 10'000);  // the mutations leave plenty of valid lines
}

// matchHeaderLine must accept exactly the lines the header regex matches, and must give its first
// two groups as keyword and value.
TEST(Mpc80ColPatterns, TheHeaderMatcherAgreesWithThePattern) {
    const Regex header(headerRegex);
    const std::vector<std::string> seeds{"COD 568", "OBS A. Smith, B. Jones", "COM ", "AC2 a@b.c", "TEL 0.5-m f/4",
                                         "NUM 12", "BND V", "CON x"};
    std::mt19937 random(4);
    for (int i = 0; i < 20'000; ++i) {
        std::string line = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
        // Every seventh line gets a newline at a random byte offset, the end included, so the two
        // matchers must also agree on lines that hold one.
        if (i % 7 == 0) {
            line.insert(random() % (line.size() + 1), "\n");
        }
        const std::optional<vantiro::text::RegexMatch> match = header.match(line);
        const std::optional<HeaderLine> ours = matchHeaderLine(line);
        ASSERT_EQ(ours.has_value(), match.has_value()) << '[' << line << ']';
        if (match) {
            // Group 1 is the keyword and group 2 the value. They are compared only when the
            // pattern matched.
            EXPECT_EQ(ours->keyword, *match->group(1));
            EXPECT_EQ(ours->value, *match->group(2));
        }
    }
}

// Pins each data pattern to its exact text: an anchor, the shared help1, one capture group for the
// code letter, the shared help2, then the fields of that kind. A change to a shared piece changes
// every pattern the first test compares against.
TEST(Mpc80ColPatterns, DataPatternsAreTheirPiecesJoined) {
    const std::string help1(commonRegexHelp1);
    const std::string help2(commonRegexHelp2);
    EXPECT_EQ(normalLineRegex, "^" + help1 + "([A PeCBTMcEOHNnSVXx])" + help2 +
                                   R"(([0-9 .]{12})([-+ ][0-9 .]{11})(.{9})(.{5})(.{1})(.{6})(.{3})$)");
    EXPECT_EQ(radarFirstLineRegex,
              "^" + help1 + "(R)" + help2 + R"(([0-9 .]{15})([ +-][0-9 .]{14})([0-9 .]{6})(.{3})(.{6})(.{3})$)");
    EXPECT_EQ(radarSecondLineRegex,
              "^" + help1 + "(r)" + help2 + R"(([SC])([0-9 .]{14})([0-9 .]{15})([0-9 .]{6})(.{3})(.{6})(.{3})$)");
    EXPECT_EQ(satelliteSecondLineRegex, "^" + help1 + "(s)" + help2 +
                                            R"(([12]).([+-][0-9 .]{10}).([+-][0-9 .]{10}).([+-][0-9 .]{10}) {2}( .{5})(.{3}).*$)");
    EXPECT_EQ(roverSecondLineRegex, "^" + help1 + "(v)" + help2 +
                                        R"(1 ([-+0-9 .]{10}) ([-+0-9 .]{10}) ([-+0-9 .]{5}) {10}(.{6})(247|270).*$)");
}

}  // namespace
}  // namespace ades
