/*
 * Wraps two obs80 base-62 routines. unRadix62_4 takes a negative value as invalid input and throws
 * AdesError.
 */
#include "reference/packUtil/packUtil_letters.hpp"

#include "reference/AdesError.hpp"

namespace ades {

std::string radix62_4(std::int64_t n) { return "~" + vantiro::obs80::radix62_digits(n); }

std::int64_t unRadix62_4(std::string_view s) {
    const std::int64_t value = vantiro::obs80::base62_value_after_first(s);
    if (value < 0) {
        throw AdesError("Invalid base-62 number '" + std::string(s) + "'");
    }
    return value;
}

}  // namespace ades
