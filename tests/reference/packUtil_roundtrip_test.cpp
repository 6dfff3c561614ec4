// Packing and unpacking are inverse on every valid designation, apart from a few documented
// exceptions that follow from the layouts.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "reference/AdesError.hpp"
#include "reference/packUtil/packUtil.hpp"

namespace ades {
namespace {

// Stands in std::nullopt for a missing field in the IdentifierTriple initialisers below.
constexpr std::nullopt_t absent = std::nullopt;
constexpr std::string_view halfMonths = "ABCDEFGHJKLMNOPQRSTUVWXY";
// The characters a generated trkSub may contain.
constexpr std::string_view trkSubCharacters = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

class DesignationGenerator {
public:
    // A fixed seed draws the same designations on every run, so a failing triple can be
    // reproduced.
    explicit DesignationGenerator(unsigned seed) : random_(seed) {}

    // Both ends are inclusive: number(0, 1) is a coin toss and number(0, 13) picks one of fourteen
    // cases.
    long number(long low, long high) { return std::uniform_int_distribution<long>(low, high)(random_); }

    char pick(std::string_view characters) {
        return characters[static_cast<std::size_t>(number(0, static_cast<long>(characters.size()) - 1))];
    }

    std::string minorPlanetNumber() {
        // Half of the draws near the boundaries of the packed forms.
        static constexpr long edges[] = {1, 99'999, 100'000, 619'999, 620'000, 15'396'335};
        // Per the unpack tests, 99999 is the last five-digit number and 100000 the first with a
        // letter prefix. 619999 is 'z9999', 620000 is '~0000' and 15396335 is '~zzzz'.
        const long n = number(0, 1) == 0 ? edges[number(0, 5)] : number(1, 15'396'335);
        return std::to_string(n);
    }

    // A zero count is written as nothing, as in '2014 AA', and is drawn as often as each count up
    // to high.
    std::string cycle(long high) {
        const long n = number(0, high);
        return n == 0 ? "" : std::to_string(n);
    }

    // Years 1800 to 2099 use the century letters I, J and K shown in the unpack tests. The cycle
    // stops at 619, the last count the short layout holds ('z9').
    std::string minorPlanetProvisional() {
        return std::to_string(number(1800, 2099)) + " " + pick(halfMonths) + pick(orderLetters) + cycle(619);
    }

    std::string extendedProvisional() {
        // Counts from 620 up take the extended '_' layout, which the unpack tests show for years
        // 2025 ('_PA0000') through 2035 ('_ZY0001').
        const long n = number(620, 591'673);
        // At the top count only the first eleven orderLetters are drawn, since the unpack tests
        // read '_PAzzzz' as 'AL591673'.
        const char order = n == 591'673 ? orderLetters[static_cast<std::size_t>(number(0, 10))] : pick(orderLetters);
        return std::to_string(number(2025, 2035)) + " " + pick(halfMonths) + order + std::to_string(n);
    }

    std::string survey() {
        static constexpr std::string_view surveys[] = {"P-L", "T-1", "T-2", "T-3"};
        // Drawing 10000 to 19999 and dropping the leading 1 gives four digits with leading zeros
        // kept: 10042 becomes '0042'.
        std::string digits = std::to_string(number(10'000, 19'999)).substr(1);
        return digits + " " + std::string(surveys[number(0, 3)]);
    }

    std::string cometProvisional(char type) {
        // Comet years run from 1000 to 6199, and the second letter after the half-month is
        // optional.
        std::string provID = std::string(1, type) + "/" + std::to_string(number(1000, 6199)) + " " + pick(halfMonths);
        if (number(0, 1) == 0) {
            provID += pick("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        }
        return provID + cycle(619);
    }

    std::string cometFragmentProvisional(char type, char fragment) {
        return std::string(1, type) + "/" + std::to_string(number(1000, 6199)) + " " + pick(halfMonths) + cycle(619) +
               "-" + fragment;
    }

    std::string numberedComet() { return std::to_string(number(1, 9999)) + pick("PD"); }

    std::string satellite() {
        static constexpr std::string_view planets[] = {"Jupiter", "Saturn", "Uranus", "Neptune"};
        return std::string(planets[number(0, 3)]) + " " + std::to_string(number(1, 999));
    }

    std::string satelliteProvisional(char planet) {
        // The count starts at 1, because the zero-count form 'S/2001 J ' unpacks but cannot be
        // packed.
        return "S/" + std::to_string(number(1000, 6199)) + " " + planet + " " + std::to_string(number(1, 619));
    }

    std::string trkSub() {
        std::string name;
        const long length = number(1, 7);
        for (long i = 0; i < length; ++i) {
            name += pick(trkSubCharacters);
        }
        return name;
    }

    IdentifierTriple triple() {
        // Fourteen cases, 0 to 13; only the default case yields a trkSub, so about one draw in
        // fourteen is a tracklet.
        switch (number(0, 13)) {
        case 0: return {minorPlanetNumber(), absent, absent};
        case 1: return {absent, minorPlanetProvisional(), absent};
        case 2: return {minorPlanetNumber(), number(0, 1) ? minorPlanetProvisional() : survey(), absent};
        case 3: return {absent, extendedProvisional(), absent};
        case 4: return {absent, survey(), absent};
        case 5: return {numberedComet(), absent, absent};
        case 6: {
            const char type = pick("PD");
            // Fragments have one or two letters, as in '73P-AF'.
            std::string fragment(1, pick("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
            if (number(0, 1) == 0) {
                fragment += pick("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            }
            return {std::to_string(number(1, 9999)) + type + "-" + fragment, absent, absent};
        }
        case 7: return {absent, cometProvisional(pick("ACDPX")), absent};
        case 8: {
            // A numbered comet shares column 5 with its provisional designation's type.
            const char type = pick("PD");
            std::optional<std::string> permID;
            if (number(0, 1) == 0) {
                permID = std::to_string(number(1, 9999)) + type;
            }
            // Without a number the type comes from CDPX; with a number it must repeat that
            // number's P or D.
            return {permID, cometProvisional(permID ? type : pick("CDPX")), absent};
        }
        case 9: {
            const char fragment = pick("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            const char type = pick("PD");
            std::optional<std::string> permID;
            if (number(0, 1) == 0) {
                permID = std::to_string(number(1, 9999)) + type + "-" + fragment;
            }
            // The same fragment letter goes into both designations so they agree.
            return {permID, cometFragmentProvisional(permID ? type : pick("CDPX"), fragment), absent};
        }
        case 10: return {satellite(), absent, absent};
        case 11: {
            std::optional<std::string> permID;
            if (number(0, 1) == 0) {
                permID = satellite();
            }
            // The planet letter of the provisional designation is drawn apart from the satellite's
            // planet, so the two need not match.
            return {permID, satelliteProvisional(pick("JSUN")), absent};
        }
        case 12: {
            // "A/" designations: with a number they take the minor-planet layout.
            std::string provID = "A/" + std::to_string(number(1800, 2099)) + " " + pick(halfMonths) + cycle(619);
            // 'A/' is drawn only with a number, because on its own it packs into the comet layout
            // and reads back differently.
            return {minorPlanetNumber(), provID, absent};
        }
        default: return {absent, absent, trkSub()};
        }
    }

private:
    std::mt19937 random_;
};

// A trkSub shaped like a packed provisional or survey designation reads back as one.
bool looksLikePackedDesignation(const IdentifierTriple& triple) {
    // Only seven-character trkSubs can take this shape; five leading blanks supply the empty
    // number columns of the 12-column form.
    if (!triple.trkSub || triple.trkSub->size() != 7) {
        return false;
    }
    return unpackPackedID("     " + *triple.trkSub).provID.has_value();
}

TEST(PackRoundTrip, GeneratedDesignationsComeBackUnchanged) {
    DesignationGenerator generate(20'241'016);
    std::ostringstream warnings;
    int checked = 0;
    for (int i = 0; i < 200'000; ++i) {
        const IdentifierTriple triple = generate.triple();
        // Such a trkSub packs into columns that read back as a provisional designation, so its
        // round trip cannot hold and it is skipped.
        if (looksLikePackedDesignation(triple)) {
            continue;
        }
        const std::string packed = packTupleID(triple, warnings);
        ASSERT_EQ(packed.size(), 12u) << packed;
        const IdentifierTriple unpacked = unpackPackedID(packed);
        ASSERT_EQ(unpacked, triple) << "packed '" << packed << "' from " << triple.permID.value_or("-") << " | "
                                    << triple.provID.value_or("-") << " | " << triple.trkSub.value_or("-");
        // Packing the unpacked triple again must give the same 12 columns.
        ASSERT_EQ(packTupleID(unpacked, warnings), packed);
        ++checked;
    }
    // Skips must stay rare: more than 190000 of the 200000 draws must be checked.
    EXPECT_GT(checked, 190'000);
    EXPECT_EQ(warnings.str(), "");
}

TEST(PackRoundTrip, DocumentedExceptions) {
    std::ostringstream warnings;
    // Unpacks, but packs to another field.
    EXPECT_EQ(packTupleID(unpackPackedID("     J96N020"), warnings), "    AJ96N020");
    // A numbered triple packs without its trkSub, so only the number columns remain.
    EXPECT_EQ(packTupleID(unpackPackedID("00001A0001  "), warnings), "00001       ");
    EXPECT_EQ(unpackPackedID(packTupleID(IdentifierTriple{absent, absent, "K14A00A"}, warnings)),
              (IdentifierTriple{absent, "2014 AA", absent}));
    // Packs, but does not unpack to the same triple ("     z99A00A" reads as a tracklet).
    for (const IdentifierTriple& triple : {IdentifierTriple{"0001I", absent, absent},  // reads back as "1I"
                                           IdentifierTriple{absent, "2100 AA", absent},
                                           IdentifierTriple{absent, "6199 AA", absent},
                                           IdentifierTriple{absent, "2014 AA620", absent},
                                           IdentifierTriple{absent, "2036 AA620", absent},
                                           IdentifierTriple{absent, "C/1995 I1", absent}}) {
        // Each of these triples packs. Its unpacked form must differ, or unpackPackedID may refuse
        // it with AdesError; either outcome passes.
        const std::string packed = packTupleID(triple, warnings);
        try {
            EXPECT_NE(unpackPackedID(packed), triple) << packed;
        } catch (const AdesError&) {
            // refused: fine
        }
    }
    // Unpacks, but does not pack.
    EXPECT_EQ(unpackPackedID("    SK01J000").provID, "S/2001 J ");
    // 'S/2001 J ' has no satellite count, which unpacking accepts but packing refuses.
    EXPECT_THROW(packTupleID(unpackPackedID("    SK01J000"), warnings), AdesError);
}

}  // namespace
}  // namespace ades
