/*
 * format_count splits the digits into groups of three, using "." for "de" and "," for any other
 * code, including an unknown one such as "fr". The last case has twenty digits, which gives six
 * separators.
 */
#include "i18n/numbers.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

namespace vantiro::i18n {
namespace {

TEST(Numbers, GroupsOfThreeWithTheLanguagesSeparator) {
    const std::vector<std::tuple<std::size_t, std::string, std::string>> cases = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1,000", "1.000"},
        {1002527, "1,002,527", "1.002.527"},
        {18446744073709551615u, "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"},
    };
    for (const auto& [value, english, german] : cases) {
        EXPECT_EQ(format_count(value, "en"), english);
        EXPECT_EQ(format_count(value, "de"), german);
        EXPECT_EQ(format_count(value, "fr"), english);
    }
}

}  // namespace
}  // namespace vantiro::i18n
