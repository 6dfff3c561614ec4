#pragma once
// The single-character codes of the 80-column format under the toolkit's names: observation
// types (column 15), notes and program codes (column 14), star catalogues (column 72), and the
// stations that write a program code instead of a note. The tables are those of obs80/codes.

#include <optional>
#include <span>
#include <string_view>

#include "obs80/codes.hpp"

namespace ades {

using CodeName = vantiro::obs80::CodeName;

// A read-only two-way table over code/name pairs whose codes and names are both distinct.
class CodeTable : public vantiro::obs80::CodeTable {
public:
    using vantiro::obs80::CodeTable::CodeTable;

    // The value for `key`; throws AdesError when the table has no such key.
    std::string_view at(std::string_view key) const;
};

inline constexpr const auto& observationTypeCodes = vantiro::obs80::observation_type_codes;
inline constexpr CodeTable codeDict{vantiro::obs80::observation_type_codes, CodeTable::Key::Code};
inline constexpr CodeTable reverseCodeDict{vantiro::obs80::observation_type_codes, CodeTable::Key::Name};

inline constexpr const auto& catalogueCodes = vantiro::obs80::catalogue_codes;
inline constexpr CodeTable catCodes{vantiro::obs80::catalogue_codes, CodeTable::Key::Code};
inline constexpr CodeTable rCatCodes{vantiro::obs80::catalogue_codes, CodeTable::Key::Name};

inline constexpr std::string_view validCodes = vantiro::obs80::valid_codes;
inline constexpr std::string_view validNotes = vantiro::obs80::valid_notes;
inline constexpr std::string_view programCodesArray = vantiro::obs80::program_codes;
inline constexpr std::string_view validProgramCodes = vantiro::obs80::valid_program_codes;
inline constexpr const auto& progSOHOSTEREO = vantiro::obs80::spacecraft_program_code_sites;
inline constexpr const auto& programCodeSites = vantiro::obs80::program_code_sites;

// True when `character` is a single character that occurs in `set` (one of the sets above).
inline bool isCharacterOf(std::string_view character, std::string_view set) noexcept {
    return vantiro::obs80::is_character_of(character, set);
}

constexpr bool isProgramCodeSite(std::string_view station) noexcept { return vantiro::obs80::is_program_code_site(station); }

}  // namespace ades
