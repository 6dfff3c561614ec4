#pragma once
// Numbers in interface texts, written the way the language writes them.

#include <cstddef>
#include <string>
#include <string_view>

namespace vantiro::i18n {

// `value` in decimal digits with the language's separator between groups of three: "1,002,527"
// in English, "1.002.527" in German; every code other than "de" writes English.
std::string format_count(std::size_t value, std::string_view language);

}  // namespace vantiro::i18n
