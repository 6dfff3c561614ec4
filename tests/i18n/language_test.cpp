/*
 * Checks how the default language is found. language_for_locale_name gives "de" for names starting
 * with "de" in any letter case and "en" otherwise. current_locale_name and default_language read
 * the C library's LC_CTYPE locale and the locale environment variables. The fixture resets both
 * before each test and restores them afterwards, so results do not depend on the machine.
 */
#include "i18n/language.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vantiro::i18n {
namespace {

// The prefix check is case-insensitive but not trimmed: " de_DE" and "German_Germany.1252" give
// English.
TEST(Language, LocaleNamesBeginningWithDeAreGerman) {
    const std::vector<std::pair<std::string_view, std::string_view>> cases = {
        {"de_DE.UTF-8", "de"}, {"de_AT", "de"},  {"DE_ch", "de"},   {"de", "de"},
        {"German_Germany.1252", "en"},           {"en_US.UTF-8", "en"},
        {"fr_FR", "en"},       {"", "en"},       {"d", "en"},       {" de_DE", "en"},
    };
    for (const auto& [name, language] : cases) {
        EXPECT_EQ(language_for_locale_name(name), language) << "locale '" << name << "'";
    }
}

// Sets environment variables for one test and puts the old values back afterwards.
class EnvironmentOverride {
public:
    // Saves the value from before this call first, so a name set twice has two saved entries. A
    // null value unsets the variable.
    void set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Restores in reverse order, so a name set twice ends with the first value saved, which is the
    // value from before the test.
    ~EnvironmentOverride() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class DefaultLanguage : public ::testing::Test {
protected:
    // Saves the current LC_CTYPE name and switches to "C". It then unsets LC_ALL, LC_CTYPE, LANG
    // and LANGUAGE. The environment is restored by the destructor of environment_, and the locale
    // by TearDown.
    void SetUp() override {
        const char* current = std::setlocale(LC_CTYPE, nullptr);
        saved_ctype_ = current ? current : "C";
        std::setlocale(LC_CTYPE, "C");
        for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG", "LANGUAGE"}) {
            environment_.set(name, nullptr);
        }
    }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_ctype_.c_str()); }

    EnvironmentOverride environment_;
    std::string saved_ctype_;
};

TEST_F(DefaultLanguage, WithoutAnyLocaleNameIsEnglish) {
    EXPECT_EQ(current_locale_name(), "");
    EXPECT_EQ(default_language(), "en");
}

// With the C ctype locale in place, the name is taken from LANG.
TEST_F(DefaultLanguage, PortableCtypeLocaleFallsBackToTheUserDefault) {
    environment_.set("LANG", "de_CH.UTF-8");
    EXPECT_EQ(current_locale_name(), "de_CH.UTF-8");
    EXPECT_EQ(default_language(), "de");
}

TEST_F(DefaultLanguage, LcAllOverridesLang) {
    environment_.set("LANG", "de_DE.UTF-8");
    environment_.set("LC_ALL", "en_GB.UTF-8");
    EXPECT_EQ(default_language(), "en");
}

// For a colon-separated LANGUAGE list, only the first entry decides.
TEST_F(DefaultLanguage, LanguageListCountsByItsFirstEntry) {
    environment_.set("LANGUAGE", "de:en");
    EXPECT_EQ(default_language(), "de");
}

// A named ctype locale takes precedence over LANG. The test is skipped when the system cannot set
// the German locale.
TEST_F(DefaultLanguage, NamedCtypeLocaleWins) {
    environment_.set("LANG", "en_US.UTF-8");
    if (std::setlocale(LC_CTYPE, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no German locale installed";
    }
    EXPECT_EQ(default_language(), "de");
}

}  // namespace
}  // namespace vantiro::i18n
