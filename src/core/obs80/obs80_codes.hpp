#pragma once
// Column 15 of an 80-column line: the observation codes read as optical observations, and the
// translation between those codes and the ADES observation mode.

#include <array>
#include <string_view>

namespace vantiro {

// The 16 column-15 codes read as optical observations, the blank included.
inline constexpr std::string_view OPTICAL_CODES = "ABCEHMNOPTVXcnx ";

struct Obs80ModeCode {
    char code;
    std::string_view mode;
};

// Column 15 to mode for the reader; another optical code reads as "UNK".
inline constexpr std::array<Obs80ModeCode, 5> OBS80_TO_MODE{{
    {'C', "CCD"},
    {'B', "CMO"},
    {'P', "PHO"},
    {'E', "OCC"},
    {' ', "CCD"},
}};

// Upper-cased mode to column 15 for the writer; another mode writes a blank.
inline constexpr std::array<Obs80ModeCode, 5> MODE_TO_OBS80{{
    {'C', "CCD"},
    {'B', "CMO"},
    {'P', "PHO"},
    {'E', "ENC"},
    {'E', "OCC"},
}};

// True when `code`, one character of column 15, is one of OPTICAL_CODES.
bool is_optical_obs80_code(std::string_view code) noexcept;

// The mode of an optical column-15 code.
std::string_view obs80_code_to_mode(char code) noexcept;

// The column-15 code for a mode, compared in upper case; an empty mode counts as "CCD".
char mode_to_obs80_code(std::string_view mode);

}  // namespace vantiro
