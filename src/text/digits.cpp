/*
 * Uses ICU: only characters of general category Nd get a value, from u_charDigitValue; all others
 * give -1.
 */
#include "text/digits.hpp"

#include <unicode/uchar.h>

namespace vantiro::text {

int non_ascii_digit_value(char32_t cp) noexcept {
    const auto code_point = static_cast<UChar32>(cp);
    if (u_charType(code_point) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(code_point);
}

}  // namespace vantiro::text
