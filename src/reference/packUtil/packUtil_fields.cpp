/*
 * Conversions between 80-column fields and ADES values. Most pass their input to an obs80 routine
 * inside withAdesErrors; packImplicitDecimal parses and formats the number itself.
 */
#include "reference/packUtil/packUtil_fields.hpp"

#include <algorithm>
#include <optional>

#include "obs80/print_fields.hpp"
#include "obs80/read_fields.hpp"
#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {

std::string packRef(std::string_view ref) {
    return withAdesErrors([&] { return vantiro::obs80::pack_reference(ref); });
}

std::string unpackRef(std::string_view packedref, std::ostream& trace) {
    return withAdesErrors([&] { return vantiro::obs80::unpack_reference(packedref, &trace); });
}

std::string packProgID(std::string_view c) {
    return withAdesErrors([&] { return vantiro::obs80::program_code_prog(c); });
}

char unpackProgID(std::string_view s) {
    return withAdesErrors([&] { return vantiro::obs80::program_code_column(s); });
}

std::string packSigned(std::string_view value) {
    return withAdesErrors([&] { return vantiro::obs80::pack_signed(value); });
}

std::string unPackSigned(std::string_view value, int outLen, int nDecimal) {
    // The obs80 routine appends to `field`, which starts empty, so the result holds only the
    // laid-out number.
    std::string field;
    withAdesErrors([&] { vantiro::obs80::append_signed_field(field, value, outLen, nDecimal); });
    return field;
}

std::string packImplicitDecimal(std::string_view value, int width, int decimal) {
    const std::optional<double> number = vantiro::text::parse_double(value);
    if (!number) {
        throw AdesError("Illegal number '" + std::string(value) + "'");
    }
    // Gives width - decimal decimals, then left-pads to width; a negative width pads to nothing.
    // "3.14159", 6, 3 gives 3 decimals, "3.142", which is padded to " 3.142".
    return vantiro::text::pad_left(vantiro::text::format_fixed(*number, width - decimal), static_cast<std::size_t>(std::max(width, 0)));
}

std::string unpackImplicitDecimal(std::string_view s, int /*decimal*/) {
    // The decimal count is not used; the text comes back as it is.
    return std::string(s);
}

}  // namespace ades
