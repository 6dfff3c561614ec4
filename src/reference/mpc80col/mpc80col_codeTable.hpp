#pragma once
// The code classes of the 80-column observation codes (column 15): what kind of ADES element an
// observation becomes. Second lines ("r", "v") have no class of their own.

#include <array>
#include <optional>
#include <string_view>

namespace ades {

enum class CodeClass { Optical, Offset, Occultation, Rover, Radar, Satellite, Header };

constexpr std::string_view codeClassName(CodeClass codeClass) noexcept {
    switch (codeClass) {
        case CodeClass::Optical:
            return "Optical";
        case CodeClass::Offset:
            return "Offset";
        case CodeClass::Occultation:
            return "Occultation";
        case CodeClass::Rover:
            return "Rover";
        case CodeClass::Radar:
            return "Radar";
        case CodeClass::Satellite:
            return "Satellite";
        case CodeClass::Header:
            return "Header";
    }
    return {};
}

// The codes of each class; "0" is the code the decoder gives header lines.
inline constexpr std::string_view opticalCodes = "A PeCBTMcHNnXxs";
inline constexpr std::string_view offsetCodes = "E";
inline constexpr std::string_view occultationCodes = "O";
inline constexpr std::string_view roverCodes = "V";
inline constexpr std::string_view radarCodes = "R";
inline constexpr std::string_view satelliteCodes = "S";
inline constexpr std::string_view headerCodes = "0";

// Maps a one-character code to its class.
class CodeClassTable {
public:
    constexpr CodeClassTable() {
        add(opticalCodes, CodeClass::Optical);
        add(offsetCodes, CodeClass::Offset);
        add(occultationCodes, CodeClass::Occultation);
        add(roverCodes, CodeClass::Rover);
        add(radarCodes, CodeClass::Radar);
        add(satelliteCodes, CodeClass::Satellite);
        add(headerCodes, CodeClass::Header);
    }

    constexpr std::optional<CodeClass> find(std::string_view code) const noexcept {
        if (code.size() != 1 || static_cast<unsigned char>(code[0]) >= classes_.size()) {
            return std::nullopt;
        }
        return classes_[static_cast<unsigned char>(code[0])];
    }

private:
    // Later sets override earlier ones, as when the table is filled set by set.
    constexpr void add(std::string_view codes, CodeClass codeClass) {
        for (const char code : codes) {
            classes_[static_cast<unsigned char>(code)] = codeClass;
        }
    }

    std::array<std::optional<CodeClass>, 128> classes_{};
};

inline constexpr CodeClassTable codeTable{};

}  // namespace ades
