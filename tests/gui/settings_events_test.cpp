// The window writes its settings file on the events that change a setting, and on no other.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "i18n/language.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui::testing {
namespace {

// Adds lookups of menu entries, found through WindowTest's find by object name.
class SettingsEvents : public WindowTest {
protected:
    // Matches the entry whose text equals the UTF-8 label exactly; if none matches it records a
    // non-fatal failure and returns nullptr.
    QAction* language_entry(const char* label) {
        for (QAction* action : find<QMenu>("language_menu")->actions()) {
            if (action->text() == QString::fromUtf8(label)) {
                return action;
            }
        }
        ADD_FAILURE() << "no language entry " << label;
        return nullptr;
    }
    // QList::value returns nullptr when the provisional menu has no actions, rather than reading
    // out of range.
    QAction* provisional_entry() { return find<QMenu>("provisional_menu")->actions().value(0); }
};

// settings_text() stays without a value, which shows that starting alone does not create the
// settings file.
TEST_F(SettingsEvents, StartWithoutFileUsesDefaultsAndWritesNothing) {
    start();
    EXPECT_EQ(window().language(), i18n::default_language());
    EXPECT_EQ(window().source_format(), "auto");
    EXPECT_EQ(window().target_format(), "ades-xml-2022");
    EXPECT_EQ(window().engine(), "own");
    EXPECT_TRUE(window().include_provisional_with_number());
    EXPECT_TRUE(provisional_entry()->isChecked());
    EXPECT_FALSE(settings_text().has_value());
}

TEST_F(SettingsEvents, StartReadsSavedValues) {
    // The saved "DE" is read back as "de", and a null include_provisional_with_number is read as
    // false, not as the default true.
    start_with_settings(R"({"language": "DE", "include_provisional_with_number": null,
        "source_format": "ades-psv-2017", "target_format": "obs80", "engine": "iau"})");
    EXPECT_EQ(window().language(), "de");
    EXPECT_FALSE(window().include_provisional_with_number());
    EXPECT_FALSE(provisional_entry()->isChecked());
    EXPECT_EQ(window().source_format(), "ades-psv-2017");
    EXPECT_EQ(window().target_format(), "obs80");
    EXPECT_EQ(window().engine(), "iau");
}

TEST_F(SettingsEvents, BrokenFileGivesDefaults) {
    // Three contents the window must reject as a whole: a top-level array, cut-off JSON, and a
    // JSON object preceded by three extra bytes, whose engine "iau" must still not be applied.
    for (const char* content : {"[1, 2]", "{\"language\": ", "\xEF\xBB\xBF{\"engine\": \"iau\"}"}) {
        start_with_settings(content);
        EXPECT_EQ(window().engine(), "own") << content;
        EXPECT_EQ(window().source_format(), "auto") << content;
        EXPECT_EQ(window().target_format(), "ades-xml-2022") << content;
        EXPECT_TRUE(window().include_provisional_with_number()) << content;
        EXPECT_EQ(window().settings(), nlohmann::ordered_json::object()) << content;
    }
}

// The stale key is dropped, and the write holds exactly five keys in a fixed order, indented by
// two spaces, with a trailing line feed; the saved file then equals window().settings().
TEST_F(SettingsEvents, UserSelectionWritesAtOnceWithAllFiveKeys) {
    start_with_settings(R"({"language": "en", "stale": 1})");
    choose("target_selector", "ades-psv-2017");
    EXPECT_EQ(settings_text(),
              "{\n"
              "  \"language\": \"en\",\n"
              "  \"include_provisional_with_number\": true,\n"
              "  \"source_format\": \"auto\",\n"
              "  \"target_format\": \"ades-psv-2017\",\n"
              "  \"engine\": \"own\"\n"
              "}\n");
    EXPECT_EQ(window().settings(), saved_settings());

    choose("engine_selector", "iau");
    EXPECT_EQ(saved_settings()["engine"], "iau");
    choose("source_selector", "obs80");
    EXPECT_EQ(saved_settings()["source_format"], "obs80");
}

// Values the window sets itself, such as the source format detected as obs80 on opening
// sample.obs, and the runs of convert and validate leave the file as written; the next user change
// then writes them too.
TEST_F(SettingsEvents, ProgramSetValuesWaitForTheNextWrite) {
    start_with_settings(R"({"language": "en"})");
    window().open_path(fixture("sample.obs"));
    settle();
    EXPECT_EQ(window().source_format(), "obs80");
    EXPECT_EQ(settings_text(), R"({"language": "en"})");
    window().convert();
    settle();
    window().validate();
    settle();
    EXPECT_EQ(settings_text(), R"({"language": "en"})");

    provisional_entry()->trigger();
    EXPECT_FALSE(window().include_provisional_with_number());
    EXPECT_EQ(saved_settings()["include_provisional_with_number"], false);
    EXPECT_EQ(saved_settings()["source_format"], "obs80");
}

// Each menu trigger writes the language code, not the menu label.
TEST_F(SettingsEvents, LanguageChangeWritesTheNewLanguage) {
    start_with_settings(R"({"language": "en"})");
    language_entry("Deutsch")->trigger();
    EXPECT_EQ(saved_settings()["language"], "de");
    language_entry("English")->trigger();
    EXPECT_EQ(saved_settings()["language"], "en");
}

// Swapping exchanges the source and target formats and writes both; removing the file before close
// then shows that close writes it again.
TEST_F(SettingsEvents, SwapAndCloseWrite) {
    start_with_settings(R"({"language": "en", "source_format": "ades-psv-2017",
                            "target_format": "obs80"})");
    window().swap_input_output();
    settle();
    EXPECT_EQ(saved_settings()["source_format"], "obs80");
    EXPECT_EQ(saved_settings()["target_format"], "ades-psv-2017");

    std::filesystem::remove(settings_file());
    window().close();
    EXPECT_EQ(saved_settings()["target_format"], "ades-psv-2017");
}

// With a folder in the file's place the write fails, and window().settings() keeps the earlier
// engine "own" although "iau" was chosen.
TEST_F(SettingsEvents, FailedWriteKeepsTheSettingsInMemory) {
    start_with_settings(R"({"language": "en", "engine": "own"})");
    std::filesystem::remove(settings_file());
    std::filesystem::create_directory(settings_file());  // a folder where the file should be
    choose("engine_selector", "iau");
    EXPECT_EQ(window().settings()["engine"], "own");
}

}  // namespace
}  // namespace vantiro::gui::testing
