/*
 * Checks the readers that turn OBS80 column text into numbers. read_whole_number and
 * read_decimal_number return an empty optional for any text they refuse. read_exact_decimal keeps
 * the sign, the whole part and a bounded run of fraction digits instead of a double. The cases pin
 * what is accepted: surrounding whitespace, a leading sign and digits of other scripts. They also
 * pin what is refused: exponents, hex, separators, words and a lone sign or point.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/obs80/obs80_numbers.hpp"

namespace vantiro::obs80 {
namespace {

TEST(Obs80Numbers, WholeNumbers) {
    EXPECT_EQ(read_whole_number("10"), 10);
    EXPECT_EQ(read_whole_number("+05"), 5);
    EXPECT_EQ(read_whole_number("-00"), 0);
    EXPECT_EQ(read_whole_number(" 7 "), 7);
    EXPECT_EQ(read_whole_number("٣٤"), 34);  // Arabic-Indic digits
    // The largest signed 64-bit value reads, and the value one above it in the loop below is
    // refused, so overflow gives an empty result rather than a wrapped number.
    EXPECT_EQ(read_whole_number("9223372036854775807"), 9223372036854775807);
    for (const char* text : {"", " ", "+", "-", "1.0", "1_0", "0x10", "1e2", "--1", "1 2", "9223372036854775808"}) {
        EXPECT_EQ(read_whole_number(text), std::nullopt) << text;
    }
}

TEST(Obs80Numbers, DecimalNumbers) {
    EXPECT_EQ(read_decimal_number("36.25"), 36.25);
    // A point with digits on only one side is accepted, while a lone point or "+." is refused
    // below.
    EXPECT_EQ(read_decimal_number("36."), 36.0);
    EXPECT_EQ(read_decimal_number(".25"), 0.25);
    EXPECT_EQ(read_decimal_number("+1.5"), 1.5);
    EXPECT_EQ(read_decimal_number("-1.5"), -1.5);
    EXPECT_EQ(read_decimal_number("\t09.89 "), 9.89);
    EXPECT_EQ(read_decimal_number("３６.２５"), 36.25);  // full-width digits
    EXPECT_EQ(read_decimal_number(".５"), 0.5);
    for (const char* text : {"", ".", "+.", "-", "1.2.3", "1e1", "1E-2", "inf", "nan", "Infinity", "0x1p3", "1,5",
                             "3x", "1_000"}) {
        EXPECT_EQ(read_decimal_number(text), std::nullopt) << text;
    }
}

TEST(Obs80Numbers, ExactDecimalsKeepEveryDigitThatMatters) {
    const auto number = read_exact_decimal("31.999999999999999999");
    ASSERT_TRUE(number);
    EXPECT_FALSE(number->negative);
    EXPECT_EQ(number->whole, 31);
    // Of the eighteen fraction digits only fifteen are kept, and more_nonzero records that a
    // non-zero digit lay beyond them.
    EXPECT_EQ(std::string(number->fraction, number->fraction_length), "999999999999999");
    EXPECT_TRUE(number->more_nonzero);

    const auto zeros = read_exact_decimal("-05.1000000000000000000");
    ASSERT_TRUE(zeros);
    EXPECT_TRUE(zeros->negative);
    EXPECT_EQ(zeros->whole, 5);
    // Trailing zeros past the kept digits leave more_nonzero false, so they are not mistaken for
    // lost precision.
    EXPECT_FALSE(zeros->more_nonzero);

    EXPECT_EQ(read_exact_decimal("5e1"), std::nullopt);
    EXPECT_EQ(read_exact_decimal(""), std::nullopt);
}

}  // namespace
}  // namespace vantiro::obs80
