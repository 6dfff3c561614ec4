#include "i18n/language.hpp"

#include <clocale>
#include <cstdlib>

#include "text/case.hpp"

namespace vantiro::i18n {

namespace {

// "C" and "POSIX" are the portable locale, not a language a user chose.
bool names_a_language(std::string_view name) {
    return !name.empty() && name != "C" && name != "POSIX";
}

std::string_view environment(const char* variable) {
    const char* value = std::getenv(variable);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

// The user's default locale as the environment gives it: LC_ALL, LC_CTYPE, LANG, then the
// first entry of the LANGUAGE priority list.
std::string user_default_locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"}) {
        std::string_view value = environment(variable);
        if (std::string_view(variable) == "LANGUAGE") {
            value = value.substr(0, value.find(':'));
        }
        if (!value.empty()) {
            return names_a_language(value) ? std::string(value) : std::string{};
        }
    }
    return {};
}

}  // namespace

std::string language_for_locale_name(std::string_view locale_name) {
    return text::ascii_lower(locale_name).starts_with("de") ? "de" : "en";
}

std::string current_locale_name() {
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    if (ctype != nullptr && names_a_language(ctype)) {
        return ctype;
    }
    return user_default_locale_name();
}

std::string default_language() {
    return language_for_locale_name(current_locale_name());
}

}  // namespace vantiro::i18n
