#pragma once
// Unicode case mapping (ICU, locale independent).

#include <string>
#include <string_view>

namespace vantiro::text {

// Full Unicode case folding: "Straße" and "STRASSE" fold to the same text.
std::string casefold(std::string_view s);
// Full Unicode lower and upper case mapping ("ß" upper-cases to "SS").
std::string to_lower(std::string_view s);
std::string to_upper(std::string_view s);

// ASCII-only helpers for hot paths on known-ASCII data.
std::string ascii_lower(std::string_view s);
bool iequals_ascii(std::string_view a, std::string_view b) noexcept;
bool starts_with_icase(std::string_view s, std::string_view prefix);  // Unicode folding

}  // namespace vantiro::text
