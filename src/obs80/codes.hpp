#pragma once
// The single-character codes of the 80-column format: observation types (column 15), notes
// and program codes (column 14), star catalogues (column 72), and the stations that write a
// program code instead of a note.

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace vantiro::obs80 {

// One code and the ADES name it stands for.
struct CodeName {
    std::string_view code;
    std::string_view name;
};

// A read-only two-way table over code/name pairs whose codes and names are both distinct.
class CodeTable {
public:
    enum class Key { Code, Name };

    constexpr CodeTable(std::span<const CodeName> entries, Key key) noexcept : entries_(entries), key_(key) {}

    // The value for `key`, or nullopt when the table has no such key.
    constexpr std::optional<std::string_view> find(std::string_view key) const noexcept {
        for (const CodeName& entry : entries_) {
            if ((key_ == Key::Code ? entry.code : entry.name) == key) {
                return key_ == Key::Code ? entry.name : entry.code;
            }
        }
        return std::nullopt;
    }

    constexpr bool contains(std::string_view key) const noexcept { return find(key).has_value(); }

    constexpr std::span<const CodeName> entries() const noexcept { return entries_; }
    constexpr Key key() const noexcept { return key_; }

private:
    std::span<const CodeName> entries_;
    Key key_;
};

// Column 15 to ADES mode. Note "P" is "PHo" and the blank "PHO".
inline constexpr std::array<CodeName, 13> observation_type_codes{{
    {"P", "PHo"},
    {" ", "PHO"},
    {"e", "ENC"},
    {"C", "CCD"},
    {"B", "CMO"},
    {"T", "MER"},
    {"M", "MIC"},
    {"c", "ccd"},
    {"E", "OCC"},
    {"O", "OFF"},
    {"H", "PMT"},
    {"N", "NOR"},
    {"n", "VID"},
}};

inline constexpr CodeTable code_to_mode{observation_type_codes, CodeTable::Key::Code};
inline constexpr CodeTable mode_to_code{observation_type_codes, CodeTable::Key::Name};

// Column 72 to ADES astCat.
inline constexpr std::array<CodeName, 60> catalogue_codes{{
    {" ", "UNK"},     {"a", "USNOA1"},   {"b", "USNOSA1"},  {"c", "USNOA2"},   {"d", "USNOSA2"},
    {"e", "UCAC1"},   {"f", "Tyc1"},     {"g", "Tyc2"},     {"h", "GSC1.0"},   {"i", "GSC1.1"},
    {"j", "GSC1.2"},  {"k", "GSC2.2"},   {"l", "ACT"},      {"m", "GSCACT"},   {"n", "SDSS8"},
    {"o", "USNOB1"},  {"p", "PPM"},      {"q", "UCAC4"},    {"r", "UCAC2"},    {"s", "USNOB2"},
    {"t", "PPMXL"},   {"u", "UCAC3"},    {"v", "NOMAD"},    {"w", "CMC14"},    {"x", "Hip2"},
    {"y", "Hip1"},    {"z", "GSC"},      {"A", "AC"},       {"B", "SAO1984"},  {"C", "SAO"},
    {"D", "AGK3"},    {"E", "FK4"},      {"F", "ACRS"},     {"G", "LickGas"},  {"H", "Ida93"},
    {"I", "Perth70"}, {"J", "COSMOS"},   {"K", "Yale"},     {"L", "2MASS"},    {"M", "GSC2.3"},
    {"N", "SDSS7"},   {"O", "SSTRC1"},   {"P", "MPOSC3"},   {"Q", "CMC15"},    {"R", "SSTRC4"},
    {"S", "URAT1"},   {"T", "URAT2"},    {"U", "Gaia1"},    {"V", "Gaia2"},    {"W", "Gaia3"},
    {"X", "Gaia3E"},  {"Y", "UCAC5"},    {"Z", "ATLAS2"},   {"0", "IHW"},      {"1", "PS1_DR1"},
    {"2", "PS1_DR2"}, {"3", "Gaia_Int"}, {"4", "GZ"},       {"5", "UBSC"},     {"6", "Gaia_2016"},
}};

inline constexpr CodeTable code_to_catalogue{catalogue_codes, CodeTable::Key::Code};
inline constexpr CodeTable catalogue_to_code{catalogue_codes, CodeTable::Key::Name};

// Characters the decoder accepts in column 15: the keys of code_to_mode and the codes it handles
// itself.
inline constexpr std::string_view valid_codes = "A PeCBTMcEOHNnRrSsVvXx0";

// Characters accepted as a note in column 14: the blank, capitals, digits 1-9 and every small
// letter but l, n, q and x.
inline constexpr std::string_view valid_notes = " AaBbcDdEFfGgGgHhIiJKkMmNOoPpRrSsTtUuVWwYyCQXZ2345vzjeL16789";

// The 94 program-code characters; a code's index is its position.
inline constexpr std::string_view program_codes =
    "0123456789!\"#$%&'()*+,-./[\\]^_`{|}~:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// A blank followed by program_codes.
inline constexpr std::string_view valid_program_codes =
    " 0123456789!\"#$%&'()*+,-./[\\]^_`{|}~:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// True when `character` is a single character that occurs in `set` (one of the sets above).
bool is_character_of(std::string_view character, std::string_view set) noexcept;

// The spacecraft stations that write program codes.
inline constexpr std::array<std::string_view, 3> spacecraft_program_code_sites{"249", "C49", "C50"};

// Stations whose observations carry a program code in column 14 instead of a note, sorted,
// spacecraft_program_code_sites included.
inline constexpr std::array<std::string_view, 114> program_code_sites{
    "010", "012", "033", "071", "084", "089", "094", "095", "119", "121", "181", "186", "246", "249", "260",
    "261", "262", "266", "267", "268", "269", "274", "290", "309", "413", "561", "568", "658", "673", "675",
    "688", "689", "695", "696", "703", "705", "807", "809", "851", "950", "A84", "B35", "C40", "C49", "C50",
    "C65", "D20", "D90", "E03", "E10", "E26", "F65", "G37", "G40", "G73", "G83", "G96", "H06", "I03", "I05",
    "I11", "I18", "I22", "I89", "J04", "J13", "J75", "K91", "K92", "K93", "K99", "L28", "L80", "L81", "M49",
    "N50", "Q54", "Q62", "Q63", "Q64", "T09", "T11", "T12", "T14", "T15", "U65", "U69", "U94", "V07", "V26",
    "V37", "V39", "W11", "W37", "W38", "W57", "W76", "W84", "W85", "W86", "W87", "W88", "W98", "X06", "X07",
    "Z18", "Z19", "Z20", "Z23", "Z24", "Z28", "Z31", "Z58", "Z84",
};

namespace detail {

// The place of a station code (a digit or a capital letter, then two digits) in a table of all
// such codes, or -1 for another text.
constexpr int station_index(std::string_view station) noexcept {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (station.size() != 3 || !digit(station[1]) || !digit(station[2])) return -1;
    const char first = station[0];
    const int lead = digit(first) ? first - '0' : first >= 'A' && first <= 'Z' ? 10 + (first - 'A') : -1;
    return lead < 0 ? -1 : lead * 100 + (station[1] - '0') * 10 + (station[2] - '0');
}

inline constexpr std::size_t kStationCodes = 36 * 100;

// Every station code, marked where it writes program codes: a look-up per line read.
inline constexpr std::array<bool, kStationCodes> kProgramCodeSites = [] {
    std::array<bool, kStationCodes> sites{};
    for (const std::string_view station : program_code_sites) sites[static_cast<std::size_t>(station_index(station))] = true;
    return sites;
}();

}  // namespace detail

constexpr bool is_program_code_site(std::string_view station) noexcept {
    const int index = detail::station_index(station);
    return index >= 0 && detail::kProgramCodeSites[static_cast<std::size_t>(index)];
}

}  // namespace vantiro::obs80
