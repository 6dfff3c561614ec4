/*
 * Tests Regex, which searches UTF-8 subjects with Unicode classes, case folding and byte offsets.
 * The cases cover the three anchorings, groups by name and number, and malformed subjects that
 * never throw. They also cover find_all and replace_all stepping over empty matches, Multiline
 * anchors, deep backtracking, errors for bad patterns, moves, and one const Regex shared by
 * threads.
 */
#include "text/regex.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vantiro::text {
namespace {

// search finds the pattern anywhere, match only at the start, and full_match only over the whole
// subject; matches() answers like full_match.
TEST(Regex, SearchMatchAndFullMatchDifferInAnchoring) {
    struct Case {
        std::string_view pattern, subject;
        bool search, match, full;
    };
    const Case cases[] = {
        {"b+", "abbc", true, false, false},
        {"ab+", "abbc", true, true, false},
        {"ab+c", "abbc", true, true, true},
        {"a|ab", "ab", true, true, true},        // full match backtracks into the alternative
        {"^a$", "a\n", true, true, false},       // $ may stop before a final newline; full may not
        {"x*", "", true, true, true},
        {"x", "", false, false, false},
    };
    for (const Case& c : cases) {
        const Regex regex(c.pattern);
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + std::string(c.subject));
        EXPECT_EQ(regex.search(c.subject).has_value(), c.search);
        EXPECT_EQ(regex.match(c.subject).has_value(), c.match);
        EXPECT_EQ(regex.full_match(c.subject).has_value(), c.full);
        EXPECT_EQ(regex.matches(c.subject), c.full);
    }
    EXPECT_TRUE(Regex("").matches(std::string_view{}));
}

TEST(Regex, SearchStartsAtTheGivenOffsetAndReportsByteOffsets) {
    const Regex digits(R"(\d+)");
    const auto first = digits.search("ab 12 \xC3\xA9 345");
    ASSERT_TRUE(first);
    // Offsets count bytes: "ab " puts the digits at 3 to 5, and the two-byte é moves "345" to 9
    // rather than 8.
    EXPECT_EQ(first->start(), 3u);
    EXPECT_EQ(first->end(), 5u);
    const auto second = digits.search("ab 12 \xC3\xA9 345", first->end());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->group(0), "345");
    EXPECT_EQ(second->start(), 9u);
    // An offset past the end of the subject gives no match.
    EXPECT_FALSE(digits.search("12", 3));
}

TEST(Regex, GivesNamedAndNumberedGroups) {
    const Regex regex(R"(^(?P<num>\d{5})?(?P<prov>[A-Z]\d{2}[A-Z]\w*)\s*(\*)?$)");
    const auto match = regex.full_match("K14A00A *");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->group(0), "K14A00A *");
    // A named group that took no part gives nullopt; named groups are also numbered, so prov is
    // group 2.
    EXPECT_EQ(match->group("num"), std::nullopt);
    EXPECT_EQ(match->group("prov"), "K14A00A");
    EXPECT_EQ(match->group(2), "K14A00A");
    EXPECT_EQ(match->group(3), "*");

    const auto without_star = regex.full_match("00433K14A00A");
    ASSERT_TRUE(without_star);
    EXPECT_EQ(without_star->group("num"), "00433");
    EXPECT_EQ(without_star->group(3), std::nullopt);  // a trailing group that took no part

    // A name or number the pattern lacks throws, unlike an existing group left unset, which gives
    // nullopt.
    EXPECT_THROW(match->group("nope"), std::out_of_range);
    EXPECT_THROW(match->group(4), std::out_of_range);
}

TEST(Regex, ClassesAndBoundariesHaveTheirUnicodeMeaning) {
    EXPECT_TRUE(Regex(R"(\w+)").matches("\xC3\xA9t\xC3\xA9_\xCE\xA9\xC3\x9F" "9"));  // été_Ωß9
    EXPECT_TRUE(Regex(R"(\d+)").matches("\xD9\xA3\xD9\xA4"));                   // Arabic-Indic 34
    EXPECT_TRUE(Regex(R"(a\s+b)").matches("a\xC2\xA0\xE3\x80\x80\xC2\x85\xE2\x80\xA8" "b"));
    EXPECT_FALSE(Regex(R"(\s)").matches("\xEF\xBB\xBF"));                       // BOM is not space

    const auto word = Regex(R"(\b\w+\b)").search("\xC3\xA9t\xC3\xA9 chaud");
    ASSERT_TRUE(word);
    EXPECT_EQ(word->group(0), "\xC3\xA9t\xC3\xA9");  // \b does not split inside é
    // No boundary falls between t and the following é, since é is a word character.
    EXPECT_FALSE(Regex(R"(t\b)").search("\xC3\xA9t\xC3\xA9"));
    EXPECT_TRUE(Regex(R"(^.{3}$)").matches("\xC3\xA9t\xC3\xA9"));  // . is one code point
}

TEST(Regex, CaselessMatchingFoldsUnicodeCase) {
    const Regex sigma("\xCF\x83", Regex::Caseless);
    EXPECT_TRUE(sigma.matches("\xCE\xA3"));  // Σ
    EXPECT_TRUE(sigma.matches("\xCF\x82"));  // ς
    EXPECT_TRUE(Regex("\xC3\xA9t\xC3\xA9", Regex::Caseless).matches("\xC3\x89T\xC3\x89"));
    EXPECT_TRUE(Regex("k", Regex::Caseless).matches("\xE2\x84\xAA"));  // Kelvin sign
    EXPECT_TRUE(Regex("obscontext", Regex::Caseless).matches("ObsContext"));
    EXPECT_FALSE(Regex("obscontext").matches("ObsContext"));
}

TEST(Regex, MalformedSubjectsNeverThrow) {
    const Regex abc("abc");
    const auto found = abc.search("\xFF\xFE" "abc\xC3");
    ASSERT_TRUE(found);
    // The two malformed bytes are skipped over, so abc is found at byte 2.
    EXPECT_EQ(found->start(), 2u);
    EXPECT_FALSE(Regex(".").matches("\xFF"));
    EXPECT_FALSE(Regex(R"(\w+)").matches("ab\xE2\x82"));
    EXPECT_NO_THROW(Regex(R"(\w)").search("\xC3\xA9\xC3\xA9", 1));  // offset inside a character
    EXPECT_TRUE(Regex(R"(\w)").search("\xC3\xA9\xC3\xA9", 1));
}

std::vector<std::string_view> all_texts(const Regex& regex, std::string_view subject) {
    std::vector<std::string_view> texts;
    for (const RegexMatch& match : regex.find_all(subject)) texts.push_back(*match.group(0));
    return texts;
}

TEST(Regex, FindAllGivesNonOverlappingMatchesIncludingEmptyOnes) {
    using Texts = std::vector<std::string_view>;
    EXPECT_EQ(all_texts(Regex(R"(\d+)"), "a1 22 333"), (Texts{"1", "22", "333"}));
    EXPECT_EQ(all_texts(Regex("aa"), "aaaaa"), (Texts{"aa", "aa"}));
    // After an empty match, the next match may start at the same place only if it is not empty: x*
    // gives empties at 0 and 1, "x" at 2, then empties at 3 and at the end.
    EXPECT_EQ(all_texts(Regex("x*"), "abxd"), (Texts{"", "", "x", "", ""}));
    EXPECT_EQ(all_texts(Regex("|a"), "a"), (Texts{"", "a", ""}));
    // An empty pattern matches at 0, after the two-byte é and at the end, with the malformed byte
    // counting as one character.
    EXPECT_EQ(all_texts(Regex(""), "\xC3\xA9\xFF"), (Texts{"", "", ""}));  // steps by character
    EXPECT_EQ(all_texts(Regex("z"), ""), Texts{});

    // Whole ADES blocks, each up to its own closing tag, in any letter case.
    const Regex blocks(R"(((?:<\?xml[^>]*\?>\s*)?<(?:\w+:)?ades\b[\s\S]*?</(?:\w+:)?ades>))",
                       Regex::Caseless);
    const std::string_view text =
        "<?xml version=\"1.0\"?>\n<ades version=\"2022\"><a/></ades>\n"
        "junk <x:ADES><b/></x:ades><adesX/>";
    // The lazy [\s\S]*? stops each block at its own closing tag, and \b after ades keeps <adesX/>
    // from starting a third block.
    EXPECT_EQ(all_texts(blocks, text),
              (Texts{"<?xml version=\"1.0\"?>\n<ades version=\"2022\"><a/></ades>",
                     "<x:ADES><b/></x:ades>"}));
}

TEST(Regex, ReplaceAllExpandsGroupReferences) {
    const Regex pair(R"((?P<key>\w+)=(\d+))");
    EXPECT_EQ(pair.replace_all("a=1, b=22", "$2:${key}"), "1:a, 22:b");
    // ${2} names a group in braces, $$ gives one dollar, and a dollar with nothing after it stays
    // as it is.
    EXPECT_EQ(pair.replace_all("a=1", "${2}$$x$"), "1$x$");
    EXPECT_EQ(pair.replace_all("none", "$1"), "none");
    EXPECT_EQ(Regex("(a)|(b)").replace_all("ab", "[$1$2]"), "[a][b]");  // unset group: empty
    // Every empty match is replaced too: before a, before b, the x itself, before d and at the
    // end.
    EXPECT_EQ(Regex("x*").replace_all("abxd", "-"), "-a-b--d-");
    EXPECT_THROW(pair.replace_all("a=1", "$3"), std::out_of_range);
    EXPECT_THROW(pair.replace_all("a=1", "${nope}"), std::out_of_range);
    EXPECT_THROW(pair.replace_all("a=1", "${key"), std::invalid_argument);
}

TEST(Regex, MultilineAnchorsMatchAtEveryLine) {
    // A version line with loose spacing, and the blank lines around it, become "#version=".
    const Regex version(R"(^\s*#\s*version\s*=\s*(\d{4})\s*$)", Regex::Multiline);
    // The \s* after the year takes the space and one newline, then backtracks so that $ stands
    // before the second newline, leaving one newline before permID.
    EXPECT_EQ(version.replace_all("\n  # version = 2017 \n\npermID|obsTime\n", "#version=$1"),
              "#version=2017\npermID|obsTime\n");
    EXPECT_EQ(Regex("^b$").find_all("a\nb\nc").size(), 0u);
    EXPECT_EQ(Regex("^b$", Regex::Multiline).find_all("a\nb\nc").size(), 1u);
}

TEST(Regex, DeepBacktrackingOnLongSubjectsStillMatches) {
    // Deeper than the JIT's default stack allows.
    std::string subject;
    for (int i = 0; i < 30000; ++i) subject += i % 2 == 0 ? 'a' : 'b';
    const Regex regex(R"((a|b)*c)");
    // The failing subject must give false after exhausting the backtracking, not throw.
    EXPECT_TRUE(regex.matches(subject + "c"));
    EXPECT_FALSE(regex.matches(subject));
}

TEST(Regex, BadPatternsThrowInvalidArgumentWithTheReason) {
    try {
        Regex("(?P<name>a");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("missing closing parenthesis"), std::string::npos)
            << error.what();
    }
    EXPECT_THROW(Regex("a{2,1}"), std::invalid_argument);
    EXPECT_THROW(Regex("\xFF"), std::invalid_argument);  // patterns must be UTF-8
}

TEST(Regex, MovedRegexKeepsWorking) {
    Regex original(R"((?P<x>\d+))");
    Regex moved(std::move(original));
    Regex assigned("z");
    // The Regex built by move construction is moved again by assignment, replacing the pattern z.
    assigned = std::move(moved);
    const auto match = assigned.full_match("12");
    ASSERT_TRUE(match);
    EXPECT_EQ(match->group("x"), "12");
}

TEST(Regex, ConstRegexIsSafeToShareAcrossThreads) {
    const Regex regex(R"((?P<a>\w+)=(?P<b>\d+))");
    std::atomic<int> failures = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                const std::string subject = "key=" + std::to_string(i);
                const auto full = regex.full_match(subject);
                const auto start = regex.match("k\xC3\xA9y=7 tail");
                // Failures are counted atomically instead of calling EXPECT inside the threads,
                // and one EXPECT checks the sum after joining.
                if (!full || full->group("b") != std::to_string(i) || !start) ++failures;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace vantiro::text
