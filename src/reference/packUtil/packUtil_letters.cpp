#include "reference/packUtil/packUtil_letters.hpp"

#include "reference/AdesError.hpp"
#include "text/code_point_cursor.hpp"

namespace ades {

std::string radix62Digits(std::int64_t n) {
    std::int64_t rest = ((n % radix62Limit) + radix62Limit) % radix62Limit;
    std::string digits(4, '0');
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        *position = packLetters[static_cast<std::size_t>(rest % 62)];
        rest /= 62;
    }
    return digits;
}

std::string radix62_4(std::int64_t n) {
    std::string text = "~";
    text += radix62Digits(n);
    return text;
}

std::int64_t base62Value(std::string_view fourDigits) noexcept {
    if (fourDigits.size() != 4) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : fourDigits) {
        const int digit = packLetterValue(static_cast<unsigned char>(c));
        if (digit < 0) {
            return -1;
        }
        value = value * 62 + digit;
    }
    return value;
}

std::int64_t unRadix62_4(std::string_view s) {
    vantiro::text::CodePointCursor cursor(s);
    cursor.next();
    const std::int64_t value = base62Value(cursor.rest().substr(0, 4));
    if (value < 0) {
        throw AdesError("Invalid base-62 number '" + std::string(s) + "'");
    }
    return value;
}

}  // namespace ades
