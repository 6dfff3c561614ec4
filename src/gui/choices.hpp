/*
 * Fixed texts offered by the window's format and engine selectors, with their defaults and
 * membership tests.
 */
#pragma once
// The values the window's selectors offer.

#include <algorithm>
#include <array>
#include <string_view>

#include "core/formats.hpp"

namespace vantiro::gui {

inline constexpr std::array<std::string_view, 5> TARGETS = {
    FORMAT_OBS80, FORMAT_ADES_XML_2017, FORMAT_ADES_XML_2022, FORMAT_ADES_PSV_2017,
    FORMAT_ADES_PSV_2022,
};

// "auto" is a source choice only and is not among TARGETS.
inline constexpr std::string_view SOURCE_AUTO = "auto";
inline constexpr std::array<std::string_view, 2> ENGINES = {"own", "iau"};
inline constexpr std::string_view ENGINE_IAU = "iau";

inline constexpr std::string_view DEFAULT_SOURCE = SOURCE_AUTO;
inline constexpr std::string_view DEFAULT_TARGET = FORMAT_ADES_XML_2022;
inline constexpr std::string_view DEFAULT_ENGINE = "own";

// Exact, case-sensitive comparison: a stored value like "OWN" is not an engine.
inline bool is_target(std::string_view value) {
    return std::ranges::find(TARGETS, value) != TARGETS.end();
}

inline bool is_engine(std::string_view value) {
    return std::ranges::find(ENGINES, value) != ENGINES.end();
}

}  // namespace vantiro::gui
