/*
 * Checks the text tables. STRINGS holds an English and a German set that must have the same keys,
 * and operator[] throws std::out_of_range for an unknown key. get_strings picks a set by exact
 * language code, falling back to English. fill_placeholder replaces every {name} marker with a
 * value.
 */
#include "i18n/strings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "i18n/placeholders.hpp"

namespace vantiro::i18n {
namespace {

// Equal key sets mean any key found in one language exists in the other.
TEST(Strings, BothLanguagesHaveTheSameKeys) {
    EXPECT_EQ(STRINGS.en.keys(), STRINGS.de.keys());
}

// Texts with placeholders keep them in both languages, so the window can fill in its numbers.
TEST(Strings, PlaceholdersStandInBothLanguages) {
    // find only checks that each marker is present, not its count or order.
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> expected = {
        {"block_question", {"{count}"}},
        {"progress", {"{count}", "{percent}"}},
        {"converted_skipped", {"{count}"}},
        {"converted_documents", {"{count}"}},
        {"skipped_listed", {"{count}"}},
        {"saved_documents", {"{count}", "{first}", "{last}"}},
        {"skipped_more", {"{count}"}},
        {"large_text_note", {"{lines}", "{size}"}},
        {"about_version", {"{version}", "{qt}"}},
        {"not_text_file", {"{file}"}},
    };
    for (const auto& [key, placeholders] : expected) {
        for (const std::string_view placeholder : placeholders) {
            EXPECT_NE(STRINGS.en[key].find(placeholder), std::string::npos) << key;
            EXPECT_NE(STRINGS.de[key].find(placeholder), std::string::npos) << key;
        }
    }
}

TEST(Strings, UnknownKeyThrows) {
    EXPECT_THROW((void)STRINGS.en["no_such_key"], std::out_of_range);
}

TEST(Strings, GermanTextsKeepTheirUmlauts) {
    EXPECT_EQ(STRINGS.de["open"], "Öffnen");
    EXPECT_EQ(STRINGS.de["validate"], "Prüfen");
    EXPECT_EQ(STRINGS.de["provisional_with_number"], "Zusätzlich zur Nummer");
    EXPECT_EQ(STRINGS.de["block_title"], "Mehrere ADES-Blöcke");
}

// Only the exact codes "de" and "en" match, so "DE", "en-US" and " de" fall back to English.
// Comparing addresses shows the same table object is returned each time.
TEST(Strings, UnknownLanguagesFallBackToEnglish) {
    for (const std::string_view code : {"fr", "DE", "", "en-US", " de"}) {
        EXPECT_EQ(&get_strings(code), &STRINGS.en) << "code '" << code << "'";
    }
    EXPECT_EQ(&get_strings("de"), &STRINGS.de);
    EXPECT_EQ(&get_strings("en"), &STRINGS.en);
}

TEST(Strings, HelpMenuAndHelpEntryShareTheirText) {
    for (const StringSet* set : {&STRINGS.en, &STRINGS.de}) {
        EXPECT_EQ((*set)["help"], (*set)["help_contents"]);
    }
}

// Both versions start with the product name, a description and a contact line. Their last words
// after the final space must be the same, and the English one has no final line end.
TEST(Strings, AboutTextIsProductNameDescriptionAndContact) {
    const std::string& english = STRINGS.en["about_text"];
    EXPECT_TRUE(english.starts_with("Vantiro\nLocal OBS80 and ADES XML/PSV converter.\n"
                                    "Author/contact: "));
    EXPECT_NE(english.back(), '\n');
    const std::string& german = STRINGS.de["about_text"];
    EXPECT_TRUE(german.starts_with("Vantiro\nLokaler OBS80- und ADES-XML/PSV-Konverter.\n"
                                   "Autor/Kontakt: "));
    EXPECT_EQ(english.substr(english.rfind(' ')), german.substr(german.rfind(' ')));
    EXPECT_EQ(STRINGS.en["website"], STRINGS.de["website"]);
}

// The question's lines explain its answers, named as its buttons are.
TEST(Strings, BlockQuestionWithCountStartsWithTheNumberAndNamesItsAnswers) {
    // With count 3 the English question reads in full as shown.
    EXPECT_EQ(fill_placeholder(STRINGS.en["block_question"], "count", "3"),
              "3 ADES blocks were found.\n\n"
              "Merge: merge all blocks into one observation block and remove duplicate header entries.\n"
              "Separately: convert each block separately.\nCancel: do not convert.");
    for (const StringSet* set : {&STRINGS.en, &STRINGS.de}) {
        const std::string question = fill_placeholder((*set)["block_question"], "count", "3");
        EXPECT_TRUE(question.starts_with("3 ")) << question;
        for (const char* answer : {"block_merge", "block_separate", "cancel"}) {
            // Each answer must start a line and be followed by ": ". It uses the same set's button
            // text, so the question and the buttons name the answers alike.
            EXPECT_NE(question.find("\n" + (*set)[answer] + ": "), std::string::npos) << answer;
        }
    }
}

// The own engine converts radar, satellite and roving observations too; the help says so.
TEST(Strings, HelpTextDoesNotLimitTheOwnModeToOpticalObservations) {
    EXPECT_EQ(STRINGS.en["help_text"].find("normal optical"), std::string::npos);
    EXPECT_EQ(STRINGS.de["help_text"].find("normale optische"), std::string::npos);
    EXPECT_NE(STRINGS.en["help_text"].find("radar"), std::string::npos);
    EXPECT_NE(STRINGS.de["help_text"].find("Radar"), std::string::npos);
}

// Every marker with the given name is replaced, while other markers such as {sum} are left alone.
// An empty template stays empty.
TEST(Placeholders, ReplacesEveryOccurrenceAndLeavesOthers) {
    EXPECT_EQ(fill_placeholder("{n}+{n}={sum}", "n", "2"), "2+2={sum}");
    EXPECT_EQ(fill_placeholder("no marker", "n", "2"), "no marker");
    EXPECT_EQ(fill_placeholder("", "n", "2"), "");
}

}  // namespace
}  // namespace vantiro::i18n
