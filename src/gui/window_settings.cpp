/*
 * Loads, checks and saves the window settings as JSON. read_settings_file yields the stored
 * object, or an empty one. settings_from_json copies each key that passes its check and keeps the
 * default otherwise. settings_to_json writes the five keys back in order, and write_settings_file
 * serializes them with platform line endings through QSaveFile. Bad content never throws on
 * reading: parsing runs without exceptions, and anything but an object becomes empty.
 */
#include "gui/window_settings.hpp"

#include <fstream>
#include <iterator>

#include <QSaveFile>

#include "gui/line_ends.hpp"
#include "gui/qt_text.hpp"
#include "text/case.hpp"
#include "text/utf8.hpp"

namespace vantiro::gui {

namespace {

using nlohmann::ordered_json;

// A file starting with these bytes is rejected as a whole rather than stripped.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";

// JSON truth: false, null, zero, and empty texts, arrays and objects are false.
bool truth_of(const ordered_json& value) {
    // E.g. 0, 0.0, "", [] and {} give false; "no", -1 and [0] give true.
    switch (value.type()) {
        case ordered_json::value_t::null:
        case ordered_json::value_t::discarded:
            return false;
        case ordered_json::value_t::boolean:
            return value.get<bool>();
        case ordered_json::value_t::number_integer:
            return value.get<std::int64_t>() != 0;
        case ordered_json::value_t::number_unsigned:
            return value.get<std::uint64_t>() != 0;
        case ordered_json::value_t::number_float:
            return value.get<double>() != 0.0;
        case ordered_json::value_t::string:
            return !value.get_ref<const std::string&>().empty();
        case ordered_json::value_t::array:
        case ordered_json::value_t::object:
        case ordered_json::value_t::binary:
            return !value.empty();
    }
    // Reached only for a type value outside the cases above.
    return false;
}

// The stored text under `key`, or nothing when absent or not a text.
const std::string* text_at(const ordered_json& stored, std::string_view key) {
    const auto found = stored.find(key);
    if (found == stored.end() || !found->is_string()) {
        return nullptr;
    }
    return &found->get_ref<const std::string&>();
}

std::string accepted_language(const ordered_json& stored, std::string_view fallback) {
    if (const std::string* value = text_at(stored, "language")) {
        const std::string lowered = text::to_lower(*value);
        // Case is folded before the check, so "DE" is kept as "de"; any other value, such as "fr",
        // falls back.
        if (lowered == "de" || lowered == "en") {
            return lowered;
        }
    }
    return std::string(fallback);
}

template <typename Accepts>
std::string accepted_text(const ordered_json& stored, std::string_view key,
                          std::string_view fallback, Accepts accepts) {
    const std::string* value = text_at(stored, key);
    // A text that is present but refused by accepts also falls back, e.g. a target_format that
    // is_target refuses.
    return value != nullptr && accepts(*value) ? *value : std::string(fallback);
}

}  // namespace

ordered_json read_settings_file(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return ordered_json::object();
    }
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // bad() reports a failed read; invalid UTF-8 is caught before parsing.
    if (file.bad() || !text::is_valid_utf8(bytes) || bytes.starts_with(UTF8_BOM)) {
        return ordered_json::object();
    }
    // Without exceptions, malformed input parses to a discarded value, which is not an object and
    // so becomes empty.
    ordered_json parsed = ordered_json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    return parsed.is_object() ? parsed : ordered_json::object();
}

WindowSettings settings_from_json(const ordered_json& stored, std::string_view fallback_language) {
    WindowSettings settings;
    settings.language = accepted_language(stored, fallback_language);
    // The flag changes only when the key exists, and truth_of reads its value loosely, so 1 or
    // "yes" count as true; an absent key keeps true.
    if (const auto flag = stored.find("include_provisional_with_number"); flag != stored.end()) {
        settings.include_provisional_with_number = truth_of(*flag);
    }
    settings.source_format = accepted_text(
        stored, "source_format", DEFAULT_SOURCE,
        [](std::string_view value) { return value == SOURCE_AUTO || is_target(value); });
    settings.target_format = accepted_text(stored, "target_format", DEFAULT_TARGET,
                                           [](std::string_view value) { return is_target(value); });
    settings.engine = accepted_text(stored, "engine", DEFAULT_ENGINE,
                                    [](std::string_view value) { return is_engine(value); });
    return settings;
}

ordered_json settings_to_json(const WindowSettings& settings) {
    ordered_json json = ordered_json::object();
    json["language"] = settings.language;
    json["include_provisional_with_number"] = settings.include_provisional_with_number;
    json["source_format"] = settings.source_format;
    json["target_format"] = settings.target_format;
    json["engine"] = settings.engine;
    return json;
}

std::string serialize_settings(const ordered_json& settings) {
    // The replace handler writes invalid UTF-8 in a string as a replacement character instead of
    // throwing.
    return settings.dump(2, ' ', /*ensure_ascii=*/false, ordered_json::error_handler_t::replace) +
           "\n";
}

bool write_settings_file(const std::filesystem::path& path, const ordered_json& settings) {
    const std::string content = with_platform_line_ends(serialize_settings(settings));
    // The new text goes to a temporary file that replaces the settings file only when complete.
    QSaveFile file(path_to_qstring(path));
    // Each step must succeed in turn; if open or write fails, commit is never reached and the old
    // file stays.
    return file.open(QIODevice::WriteOnly) &&
           file.write(content.data(), static_cast<qint64>(content.size())) ==
               static_cast<qint64>(content.size()) &&
           file.commit();
}

}  // namespace vantiro::gui
