#pragma once
// The values the window's selectors offer, by name (as the settings file keeps them) and typed
// (as the window's rules use them).

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "core/conversion_request.hpp"
#include "core/formats.hpp"

namespace vantiro::gui {

inline constexpr std::array<std::string_view, 5> TARGETS = {
    FORMAT_OBS80, FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017,
    FORMAT_ADES_PSV_2022,
};

inline constexpr std::string_view SOURCE_AUTO = "auto";
inline constexpr std::array<std::string_view, 2> ENGINES = {"own", "iau"};

inline constexpr std::string_view DEFAULT_SOURCE = SOURCE_AUTO;
inline constexpr std::string_view DEFAULT_TARGET = FORMAT_ADES_XML_2022;
inline constexpr std::string_view DEFAULT_ENGINE = "own";

inline bool is_target(std::string_view value) {
    return std::ranges::find(TARGETS, value) != TARGETS.end();
}

inline bool is_engine(std::string_view value) {
    return std::ranges::find(ENGINES, value) != ENGINES.end();
}

// The own engine, or the reference toolkit.
enum class Engine { Own, Iau };

inline constexpr std::string_view engine_name(Engine engine) noexcept {
    return engine == Engine::Iau ? ENGINES[1] : ENGINES[0];
}

inline constexpr std::optional<Engine> engine_named(std::string_view name) noexcept {
    if (name == ENGINES[0]) {
        return Engine::Own;
    }
    if (name == ENGINES[1]) {
        return Engine::Iau;
    }
    return std::nullopt;
}

// What the three selectors show.
struct Selection {
    std::optional<Format> source = std::nullopt;  // nothing: "auto", the source is detected
    Format target = Format::ades_xml(AdesVersion::V2022);
    Engine engine = Engine::Own;

    friend bool operator==(const Selection&, const Selection&) = default;
};

// "auto" or the format's name.
inline std::string_view source_name(const std::optional<Format>& source) noexcept {
    return source ? source->name() : SOURCE_AUTO;
}

// The selection the three names stand for; a name the selector does not offer gives its default.
inline Selection selection_named(std::string_view source, std::string_view target, std::string_view engine) {
    return Selection{
        .source = format_named(source),
        .target = format_named(target).value_or(Format::ades_xml(AdesVersion::V2022)),
        .engine = engine_named(engine).value_or(Engine::Own),
    };
}

}  // namespace vantiro::gui
