#include "text/digits.hpp"

#include <unicode/uchar.h>

namespace vantiro::text {

int decimal_digit_value(char32_t cp) noexcept {
    if (cp < 0x80) {
        return cp >= U'0' && cp <= U'9' ? static_cast<int>(cp - U'0') : -1;
    }
    const auto code_point = static_cast<UChar32>(cp);
    if (u_charType(code_point) != U_DECIMAL_DIGIT_NUMBER) {
        return -1;
    }
    return u_charDigitValue(code_point);
}

}  // namespace vantiro::text
