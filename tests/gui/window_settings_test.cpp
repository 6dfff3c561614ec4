/*
 * Checks how window settings pass to and from JSON. settings_from_json takes each known key only
 * when its value is accepted and otherwise keeps the default, with the language falling back to
 * the code passed in. settings_to_json and serialize_settings write five keys in a fixed order.
 * read_settings_file turns anything it cannot read into an empty object, and write_settings_file
 * reports failure instead of creating folders.
 */
#include "gui/window_settings.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "gui/qt_text.hpp"
#include "window_fixture.hpp"

namespace vantiro::gui {
namespace {

using nlohmann::ordered_json;

// One case: the stored object's JSON text and the complete settings expected from it.
struct SettingsCase {
    const char* stored;  // JSON text of the stored object
    WindowSettings expected;
};

// Starts from default settings with the fallback language "xx", the same one passed to
// settings_from_json. A case whose change does nothing therefore expects every field at its
// default. The auto parameter makes this a function template.
WindowSettings with(auto change) {
    WindowSettings settings;
    settings.language = "xx";  // the fallback language the cases pass
    change(settings);
    return settings;
}

TEST(WindowSettings, AcceptedValuesAndDefaults) {
    // The cases set the rules. Only de and en are accepted, in any letter case but untrimmed: "
    // de" is rejected. The provisional flag becomes false for false, 0, 0.0, null, "", [] and {},
    // while "false", [0] and 2 leave the default. Source format, target format and engine must
    // match exactly in lowercase, and "auto" is rejected as a target.
    const std::vector<SettingsCase> cases = {
        {R"({})", with([](auto&) {})},
        {R"({"language": "de"})", with([](auto& s) { s.language = "de"; })},
        {R"({"language": "DE"})", with([](auto& s) { s.language = "de"; })},
        {R"({"language": "En"})", with([](auto& s) { s.language = "en"; })},
        {R"({"language": " de"})", with([](auto&) {})},
        {R"({"language": "fr"})", with([](auto&) {})},
        {R"({"language": 1})", with([](auto&) {})},
        {R"({"include_provisional_with_number": false})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": "false"})", with([](auto&) {})},
        {R"({"include_provisional_with_number": 0})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": 0.0})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": null})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": ""})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": []})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": {}})",
         with([](auto& s) { s.include_provisional_with_number = false; })},
        {R"({"include_provisional_with_number": [0]})", with([](auto&) {})},
        {R"({"include_provisional_with_number": 2})", with([](auto&) {})},
        {R"({"source_format": "obs80"})", with([](auto& s) { s.source_format = "obs80"; })},
        {R"({"source_format": "ADES-XML-2022"})", with([](auto&) {})},
        {R"({"source_format": "xml"})", with([](auto&) {})},
        {R"({"target_format": "auto"})", with([](auto&) {})},
        {R"({"target_format": "ades-psv-2017"})",
         with([](auto& s) { s.target_format = "ades-psv-2017"; })},
        {R"({"target_format": " obs80"})", with([](auto&) {})},
        {R"({"engine": "iau"})", with([](auto& s) { s.engine = "iau"; })},
        {R"({"engine": "IAU"})", with([](auto&) {})},
        {R"({"engine": true})", with([](auto&) {})},
    };
    // Each field is compared separately, with the stored text in the message, so a failure names
    // both the case and the field.
    for (const SettingsCase& test : cases) {
        const WindowSettings got = settings_from_json(ordered_json::parse(test.stored), "xx");
        EXPECT_EQ(got.language, test.expected.language) << test.stored;
        EXPECT_EQ(got.include_provisional_with_number,
                  test.expected.include_provisional_with_number)
            << test.stored;
        EXPECT_EQ(got.source_format, test.expected.source_format) << test.stored;
        EXPECT_EQ(got.target_format, test.expected.target_format) << test.stored;
        EXPECT_EQ(got.engine, test.expected.engine) << test.stored;
    }
}

// Default settings apart from the language: the flag is true, the source is auto, the target is
// ades-xml-2022 and the engine is own. They are written with a two-space indent and a final line
// end.
TEST(WindowSettings, SerialisesFiveKeysInOrderWithTwoBlankIndent) {
    WindowSettings settings;
    settings.language = "en";
    EXPECT_EQ(serialize_settings(settings_to_json(settings)),
              "{\n"
              "  \"language\": \"en\",\n"
              "  \"include_provisional_with_number\": true,\n"
              "  \"source_format\": \"auto\",\n"
              "  \"target_format\": \"ades-xml-2022\",\n"
              "  \"engine\": \"own\"\n"
              "}\n");
}

TEST(WindowSettings, WritesCharactersOutsideAsciiAsThemselves) {
    ordered_json json = ordered_json::object();
    json["name"] = "Prüfung ✓";
    EXPECT_EQ(serialize_settings(json), "{\n  \"name\": \"Prüfung ✓\"\n}\n");
}

// Each case overwrites the same file. A top-level array, truncated JSON, a leading byte-order
// mark, a byte that is not valid UTF-8 and an empty file all give an empty object, as does a
// missing file.
TEST(WindowSettings, UnreadableFilesGiveAnEmptyObject) {
    const QTemporaryDir folder;
    const std::filesystem::path path = qstring_to_path(folder.path()) / "settings.json";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"array", R"(["language", "de"])"},
        {"not JSON", R"({"language": "de")"},
        {"byte-order mark", "\xEF\xBB\xBF{\"language\": \"de\"}"},
        {"not UTF-8", "{\"language\": \"d\xE9\"}"},
        {"empty", ""},
    };
    for (const auto& [what, content] : cases) {
        testing::write_bytes(path, content);
        EXPECT_EQ(read_settings_file(path), ordered_json::object()) << what;
    }
    EXPECT_EQ(read_settings_file(qstring_to_path(folder.path()) / "missing.json"),
              ordered_json::object());
}

// Reading keeps keys it does not know and keeps the file's key order. ordered_json dumps them as
// stored, without spaces.
TEST(WindowSettings, KeepsStoredOrderAndValuesOnReading) {
    const QTemporaryDir folder;
    const std::filesystem::path path = qstring_to_path(folder.path()) / "settings.json";
    testing::write_bytes(path, R"({"engine": "iau", "extra": [1, 2], "language": "de"})");
    const ordered_json stored = read_settings_file(path);
    EXPECT_EQ(stored.dump(), R"({"engine":"iau","extra":[1,2],"language":"de"})");
}

// The parent folder is not created. The write returns false and leaves no file behind.
TEST(WindowSettings, WriteReportsFailureWhenTheFolderIsMissing) {
    const QTemporaryDir folder;
    const std::filesystem::path path = qstring_to_path(folder.path()) / "no" / "settings.json";
    EXPECT_FALSE(write_settings_file(path, settings_to_json(WindowSettings{})));
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace vantiro::gui
