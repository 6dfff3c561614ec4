#pragma once
// The interface language the system locale asks for.

#include <string>
#include <string_view>

namespace vantiro::i18n {

// "de" for a locale name beginning with "de" in any letter case, else "en".
std::string language_for_locale_name(std::string_view locale_name);

// The locale in force for character handling (LC_CTYPE); when that has no name of its own
// ("C", "POSIX"), the user's default locale from the environment; else the empty text.
std::string current_locale_name();

// language_for_locale_name(current_locale_name()).
std::string default_language();

}  // namespace vantiro::i18n
