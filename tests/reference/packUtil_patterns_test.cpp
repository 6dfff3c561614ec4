// The hand-written matchers of packing and unpacking against the quoted patterns, compiled as
// Unicode regular expressions, on many generated texts: mutations of valid designations with
// characters of other scripts, other white space and malformed bytes mixed in.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"
#include "text/regex.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

using vantiro::text::Regex;

// Shorthand for an absent part of an IdentifierTriple.
constexpr std::nullopt_t absent = std::nullopt;

// Pieces a mutation inserts: the characters the layouts care about, and traps around them.
const std::vector<std::string> mutationPieces{
    " ",  "0", "1", "9", "A", "I", "J", "K", "L", "P", "S", "T", "Z", "a", "z", "C", "D", "X", "U", "N",
    "_",  "~", "-", "/", "(", ")", "0",
    "\u0661",  // ARABIC-INDIC DIGIT ONE: a digit for \d
    "\uff13",  // FULLWIDTH DIGIT THREE: a digit for \d
    "\u00b2",  // SUPERSCRIPT TWO: not a decimal digit
    "\u00e9", "\u00a0", "\t", "\xff"};

// Seeded random text editor; a fixed seed makes every run produce the same texts, so a failure
// reproduces.
class Mutator {
public:
    explicit Mutator(unsigned seed) : random_(seed) {}

    // Uniform over [0, n - 1]. n must be at least one, which holds for every caller here:
    // boundaries always holds offset 0, and mutationPieces is not empty.
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // One to three edits at code-point boundaries: replace, insert or delete a character.
    std::string mutate(std::string text) {
        const std::size_t edits = 1 + below(3);
        for (std::size_t i = 0; i < edits; ++i) {
            // Boundaries are recomputed for each edit because the previous edit moved them. The
            // list holds 0 and the end of every code point, and so the text's end, so an empty
            // text still gives one position.
            std::vector<std::size_t> boundaries{0};
            for (std::size_t offset = 0; offset < text.size();) {
                vantiro::text::next_code_point(text, offset);
                boundaries.push_back(offset);
            }
            // Choosing the last boundary gives an empty span, so a replace there acts as an insert
            // and an erase does nothing.
            const std::size_t at = below(boundaries.size());
            const std::size_t start = boundaries[at];
            const std::size_t end = at + 1 < boundaries.size() ? boundaries[at + 1] : start;
            const std::string& piece = mutationPieces[below(mutationPieces.size())];
            switch (below(3)) {
            case 0: text.replace(start, end - start, piece); break;
            case 1: text.insert(start, piece); break;
            default: text.erase(start, end - start); break;
            }
        }
        return text;
    }

private:
    std::mt19937 random_;
};

// Returns the AdesError text, or an empty string when the action completes; any other exception
// propagates and fails the test. Callers read an empty result as success, which relies on every
// AdesError text being non-empty.
std::string messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const AdesError& error) {
        return error.what();
    }
    return {};
}

bool startsWith(const std::string& text, std::string_view prefix) { return text.starts_with(prefix); }

TEST(PackedPatterns, UnpackingAgreesWithTheQuotedPatterns) {
    const Regex minorPlanet(minorplanetPackedIDRegex);
    const Regex comet(cometPackedIDRegex);
    const Regex satellite(satellitePackedIDRegex);
    // The seeds span the layouts of the three packed patterns, plus zero-number and all-blank
    // fields.
    const std::vector<std::string> seeds{
        "     K14A00A", "00001K14A00A", "~zzzz       ", "     _PAzzzz", "01234T3S1438", "     A00001X",
        "00001A0001  ", "0141PJ94P01a", "0073P     af", "    CK88AA30", "J001SG10J010", "    SK10JB10",
        "     J96N020", "00000       ", "1234C       ", "            "};
    Mutator mutator(7);
    int designations = 0;  // texts a pattern reads as a designation: the generator must find many
    for (int i = 0; i < 60'000; ++i) {
        // The first 2000 rounds use each of the 16 seeds unchanged 125 times before mutated copies
        // take over.
        const std::string packed = i < 2000 ? seeds[static_cast<std::size_t>(i) % seeds.size()]
                                            : mutator.mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        const auto minorMatch = minorPlanet.full_match(packed);
        const auto cometMatch = comet.full_match(packed);
        const auto satelliteMatch = satellite.full_match(packed);
        // The three packed patterns must be disjoint, or the part detection below would depend on
        // the order of the checks.
        ASSERT_LE(int(minorMatch.has_value()) + int(cometMatch.has_value()) + int(satelliteMatch.has_value()), 1)
            << packed;

        // Which parts the matching pattern's groups say are present.
        bool perm = false;
        bool prov = false;
        std::optional<std::string_view> trk;
        if (minorMatch) {
            // Group numbers follow the capture order of the quoted minor-planet pattern: group 1
            // or 3 holds a number, group 4, 10 or 13 a provisional designation, and group 12 a
            // trkSub.
            perm = minorMatch->group(1) || minorMatch->group(3);
            prov = minorMatch->group(4) || minorMatch->group(10) || minorMatch->group(13);
            trk = minorMatch->group(12);
            // An empty trkSub capture counts as absent, which is how the unpacked triple is
            // compared below.
            if (trk && trk->empty()) {
                trk.reset();
            }
        } else if (cometMatch) {
            perm = cometMatch->group(1).has_value();
            prov = cometMatch->group(3).has_value();
        } else if (satelliteMatch) {
            perm = satelliteMatch->group(1).has_value();
            prov = satelliteMatch->group(3).has_value();
        }

        std::optional<IdentifierTriple> triple;
        const std::string message = messageOf([&] { triple = unpackPackedID(packed); });
        // When no group marks a part, unpackPackedID must refuse with exactly this text.
        if (!perm && !prov && !trk) {
            EXPECT_EQ(message, "Can't unpack '" + packed + "' because this does not match a valid packed ID");
            continue;
        }
        ++designations;
        if (!triple) {
            // Only a number can be refused once a pattern matched.
            EXPECT_TRUE(perm) << packed;
            // Only two endings are allowed: a zero number, or a type letter other than P or D.
            EXPECT_TRUE(message.ends_with(" is zero") || message.ends_with(" must be P or D")) << message;
            continue;
        }
        // On success each part must be present exactly when its group says so, and the trkSub must
        // equal the captured text.
        EXPECT_EQ(triple->permID.has_value(), perm) << packed;
        EXPECT_EQ(triple->provID.has_value(), prov) << packed;
        EXPECT_EQ(triple->trkSub, trk ? std::optional<std::string>(*trk) : absent) << packed;
    }
    // Guards the generator: with too few matches the loop would pass without really testing
    // unpacking.
    EXPECT_GT(designations, 10'000);
}

// Names which quoted permID pattern a text falls under.
enum class Form { None, MinorPlanet, Comet, Satellite, AsteroidSatellite, Survey };

TEST(UnpackedPatterns, PackingAPermIDAgreesWithTheQuotedPatterns) {
    const Regex minorPlanet(minorplanetPermIDRegex);
    const Regex comet(cometPermIDRegex);
    const Regex fragment(cometfragmentPermIDRegex);
    const Regex satellite(satellitePermIDRegex);
    const Regex asteroidSatellite(asteroidsatellitePermIDRegex);
    const std::vector<std::string> seeds{"1",      "15396335", "73P",          "73P-AF",  "0P",
                                         "1I-A",   "Saturn 5", "Jupiter 1000", "(45) 1",  "(2001 AB12) 3"};
    Mutator mutator(11);
    std::ostringstream warnings;
    int matched = 0;
    for (int i = 0; i < 40'000; ++i) {
        const std::string permID = mutator.mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        // The order settles a text that two patterns accept: minor planet first, then comet or
        // comet fragment, then satellite, then asteroid satellite.
        const Form form = minorPlanet.matches(permID)                                ? Form::MinorPlanet
                          : comet.matches(permID) || fragment.matches(permID)        ? Form::Comet
                          : satellite.matches(permID)                                ? Form::Satellite
                          : asteroidSatellite.matches(permID)                        ? Form::AsteroidSatellite
                                                                                     : Form::None;
        matched += form != Form::None;
        // The warnings stream is shared by all rounds and never read; only the thrown text is
        // checked.
        const std::string message =
            messageOf([&] { packTupleID(IdentifierTriple{permID, absent, absent}, warnings); });
        // An accepted text may still fail on its number, but only with the message of its own
        // kind. Asteroid satellites always fail, and a text no pattern accepts gets the generic
        // invalid message with the text appended.
        switch (form) {
        case Form::MinorPlanet:
            EXPECT_TRUE(message.empty() || startsWith(message, "Can't pack permID ")) << permID << ": " << message;
            break;
        case Form::Comet:
            EXPECT_TRUE(message.empty() || startsWith(message, "Can't pack because comet number for "))
                << permID << ": " << message;
            break;
        case Form::Satellite:
            EXPECT_TRUE(message.empty() || startsWith(message, "Can't pack because satellite number for "))
                << permID << ": " << message;
            break;
        case Form::AsteroidSatellite:
            EXPECT_EQ(message, "Can't pack satellites of asteroids: " + permID);
            break;
        default:
            EXPECT_EQ(message, "invalid permID " + permID);
        }
    }
    // At least 5000 of the 40000 mutated texts must match a pattern, so the accepting branches get
    // exercised.
    EXPECT_GT(matched, 5'000);
}

TEST(UnpackedPatterns, PackingAProvIDAgreesWithTheQuotedPatterns) {
    const Regex minorPlanet(minorplanetProvIDRegex);
    const Regex survey(minorplanetSurveyProvIDRegex);
    const Regex comet(cometProvIDRegex);
    const Regex fragment(cometfragmentProvIDRegex);
    const Regex satellite(satelliteProvIDRegex);
    const std::vector<std::string> seeds{"2014 AA",   "1997 BA6",    "2025 AL591673", "4007 P-L",   "C/1995 A1",
                                         "P/1998 QP54", "P/1994 P1-B", "S/2010 J 111", "A/1996 N2", "S/2001 N 0"};
    Mutator mutator(13);
    std::ostringstream warnings;
    int matched = 0;
    for (int i = 0; i < 40'000; ++i) {
        const std::string provID = mutator.mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        // Any of the five provisional patterns counts, since which one matched does not change the
        // expected outcome.
        const bool matches = minorPlanet.matches(provID) || survey.matches(provID) || comet.matches(provID) ||
                             fragment.matches(provID) || satellite.matches(provID);
        const std::string message =
            messageOf([&] { packTupleID(IdentifierTriple{absent, provID, absent}, warnings); });
        matched += matches;
        if (matches) {
            // An accepted text may fail only on a range check, such as a year or number, reported
            // with the "Can't pack because " prefix.
            EXPECT_TRUE(message.empty() || startsWith(message, "Can't pack because ")) << provID << ": " << message;
        } else {
            EXPECT_EQ(message, "invalid provID " + provID);
        }
    }
    EXPECT_GT(matched, 2'000);
}

TEST(UnpackedPatterns, PackingATrkSubAgreesWithTheQuotedPattern) {
    const Regex trkSub(trksubRegex);
    Mutator mutator(17);
    std::ostringstream warnings;
    for (int i = 0; i < 20'000; ++i) {
        // Odd rounds mutate a seven-character seed and even rounds a two-character one, so up to
        // three edits reach lengths around the eight-character limit as well as very short names.
        const std::string name = mutator.mutate(i % 2 ? "Ab-1234" : "A1");
        const std::string message = messageOf([&] { packTupleID(IdentifierTriple{absent, absent, name}, warnings); });
        // An empty name counts as unusable even if the pattern accepts it, since packing refuses
        // an empty trkSub. An eight-character name packs with only a warning, so it counts as
        // success.
        const bool usable = trkSub.matches(name) && !name.empty();
        EXPECT_EQ(message.empty(), usable) << name << ": " << message;
    }
}

}  // namespace
}  // namespace ades
