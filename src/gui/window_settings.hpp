#pragma once
// The settings file beside the executable: five keys, read once at start, rewritten whole.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gui/session/choices.hpp"

namespace vantiro::gui {

inline constexpr std::string_view SETTINGS_FILENAME = "vantiro_settings.json";

struct WindowSettings {
    std::string language;
    bool include_provisional_with_number = true;
    std::string source_format{DEFAULT_SOURCE};
    std::string target_format{DEFAULT_TARGET};
    std::string engine{DEFAULT_ENGINE};
};

// The JSON object stored in the file; an empty object when the file is missing, unreadable,
// not UTF-8, starts with a byte-order mark, is not JSON, or holds something other than an object.
nlohmann::ordered_json read_settings_file(const std::filesystem::path& path);

// Picks each accepted value out of `stored`; anything absent or not accepted gets its default
// (`fallback_language` for the language).
WindowSettings settings_from_json(const nlohmann::ordered_json& stored,
                                  std::string_view fallback_language);

// The five keys in their fixed order.
nlohmann::ordered_json settings_to_json(const WindowSettings& settings);

// Two blanks per level, characters outside ASCII as themselves, LF after the closing brace.
std::string serialize_settings(const nlohmann::ordered_json& settings);

// Replaces the file, with the platform's line ending for each line break. False when the file
// cannot be written; the caller then keeps its old settings.
bool write_settings_file(const std::filesystem::path& path, const nlohmann::ordered_json& settings);

}  // namespace vantiro::gui
