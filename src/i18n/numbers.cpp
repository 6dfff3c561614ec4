/*
 * Formats a count by walking its decimal digits and putting the language's separator before each
 * digit that starts a group of three counted from the right.
 */
#include "i18n/numbers.hpp"

namespace vantiro::i18n {

std::string format_count(std::size_t value, std::string_view language) {
    const char separator = language == "de" ? '.' : ',';
    const std::string digits = std::to_string(value);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // For 1002527 (7 digits) the separator goes before i=1 and i=4, where 6 and 3 digits
        // remain, giving "1,002,527"; the i > 0 test keeps one off the front of "100000".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
    return out;
}

}  // namespace vantiro::i18n
