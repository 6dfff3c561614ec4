/*
 * Converts between integers and four-digit base-62 texts in the packing alphabet, most significant
 * digit first.
 */
#include "obs80/packing_alphabet.hpp"

#include "text/code_point_cursor.hpp"

namespace vantiro::obs80 {

std::string radix62_digits(std::int64_t n) {
    // The double modulo also folds a negative n into 0 to 62^4 - 1; for example, n = -1 is written
    // "zzzz".
    std::int64_t rest = ((n % radix62_limit) + radix62_limit) % radix62_limit;
    std::string digits(4, '0');
    for (auto position = digits.rbegin(); position != digits.rend(); ++position) {
        *position = pack_letter(rest % 62);
        rest /= 62;
    }
    return digits;
}

std::int64_t base62_value(std::string_view four_digits) noexcept {
    if (four_digits.size() != 4) {
        return -1;
    }
    std::int64_t value = 0;
    for (const char c : four_digits) {
        const int digit = pack_letter_value(static_cast<unsigned char>(c));
        if (digit < 0) {
            return -1;
        }
        value = value * 62 + digit;
    }
    return value;
}

std::int64_t base62_value_after_first(std::string_view text) noexcept {
    text::CodePointCursor cursor(text);
    // The first code point may take several bytes, so the cursor skips it whole.
    cursor.next();
    return base62_value(cursor.rest().substr(0, 4));
}

}  // namespace vantiro::obs80
