#pragma once
// Named placeholders in interface texts: "{count} ADES blocks were found."

#include <string>
#include <string_view>

namespace vantiro::i18n {

// Replaces every "{name}" in `text` by `value`.
std::string fill_placeholder(std::string_view text, std::string_view name, std::string_view value);

}  // namespace vantiro::i18n
