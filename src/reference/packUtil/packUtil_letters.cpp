#include "reference/packUtil/packUtil_letters.hpp"

#include "reference/AdesError.hpp"
#include "text/code_point_cursor.hpp"

namespace ades {

std::string radix62_4(std::int64_t n) { return "~" + vantiro::obs80::radix62_digits(n); }

std::int64_t unRadix62_4(std::string_view s) {
    vantiro::text::CodePointCursor cursor(s);
    cursor.next();
    const std::int64_t value = vantiro::obs80::base62_value(cursor.rest().substr(0, 4));
    if (value < 0) {
        throw AdesError("Invalid base-62 number '" + std::string(s) + "'");
    }
    return value;
}

}  // namespace ades
