#include "reference/packUtil/packUtil_fields.hpp"

#include <cstdint>
#include <algorithm>
#include <optional>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/packUtil/packUtil_codes.hpp"
#include "reference/packUtil/packUtil_letters.hpp"
#include "obs80/print_fields.hpp"
#include "obs80/scan.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace ades {
namespace {

namespace scan = vantiro::obs80::scan;
using scan::CodePointCursor;

constexpr std::string_view smallLetters = "abcdefghijklmnopqrstuvwxyz";

// A whole non-negative number (decimal digits of any script, blanks around allowed).
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    CodePointCursor cursor(vantiro::text::trim(text));
    const scan::DigitRun run = scan::digit_run(cursor);
    if (run.length == 0 || !cursor.at_end() || run.value >= scan::saturated_value) {
        return std::nullopt;
    }
    return run.value;
}

[[noreturn]] void failPackedRef(std::string_view packedref) {
    throw AdesError("Illegal packed reference '" + std::string(packedref) + "'");
}

std::int64_t packedRefDigits(std::string_view digits, std::string_view packedref) {
    const std::optional<std::int64_t> value = wholeNumber(digits);
    if (!value) {
        failPackedRef(packedref);
    }
    return *value;
}

std::int64_t packedRefBase62(std::string_view packedref) {
    try {
        return unRadix62_4(packedref);
    } catch (const AdesError&) {
        failPackedRef(packedref);
    }
}

std::string withPrefix(std::string_view prefix, std::int64_t number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

std::string packRef(std::string_view ref) {
    return withAdesErrors([&] { return vantiro::obs80::pack_reference(ref); });
}

std::string unpackRef(std::string_view packedref, std::ostream& trace) {
    if (packedref.empty()) {
        return {};
    }
    const char first = packedref.front();
    const std::string_view rest = packedref.substr(1);
    if (first >= '0' && first <= '9') {
        return withPrefix("MPC  ", packedRefDigits(packedref, packedref));
    }
    if (first == '@') {
        return withPrefix("MPC  ", 100'000 + packedRefDigits(rest, packedref));
    }
    if (first == '#') {
        trace << "packedref =  ~" << rest << '\n';
        return withPrefix("MPC  ", 110'000 + packedRefBase62(packedref));
    }
    if (const std::size_t letter = smallLetters.find(first); letter != std::string_view::npos) {
        return withPrefix("MPS  ", 10'000 * static_cast<std::int64_t>(letter) + packedRefDigits(rest, packedref));
    }
    if (first == '~') {
        return withPrefix("MPS  ", 260'000 + packedRefBase62(packedref));
    }
    return std::string(packedref);
}

std::string packProgID(std::string_view c) {
    const std::size_t index = isCharacterOf(c, programCodesArray) ? programCodesArray.find(c) : std::string_view::npos;
    if (index == std::string_view::npos) {
        throw AdesError("Illegal program code '" + std::string(c) + "'");
    }
    return {index > 61 ? '1' : '0', packLetters[index % 62]};
}

char unpackProgID(std::string_view s) {
    return withAdesErrors([&] { return vantiro::obs80::program_code_column(s); });
}

std::string packSigned(std::string_view value) {
    if (value.empty()) {
        throw AdesError("Can't pack an empty signed value");
    }
    CodePointCursor cursor(value);
    const bool blankSign = cursor.next() == U' ';
    const std::string_view digits = vantiro::text::trim(cursor.rest());
    if (blankSign) {
        return std::string(digits);
    }
    return std::string(cursor.consumed()) + std::string(digits);
}

std::string unPackSigned(std::string_view value, int outLen, int nDecimal) {
    std::string field;
    withAdesErrors([&] { vantiro::obs80::append_signed_field(field, value, outLen, nDecimal); });
    return field;
}

std::string packImplicitDecimal(std::string_view value, int width, int decimal) {
    const std::optional<double> number = vantiro::text::parse_double(value);
    if (!number) {
        throw AdesError("Illegal number '" + std::string(value) + "'");
    }
    return vantiro::text::pad_left(vantiro::text::format_fixed(*number, width - decimal), static_cast<std::size_t>(std::max(width, 0)));
}

std::string unpackImplicitDecimal(std::string_view s, int /*decimal*/) {
    return std::string(s);
}

}  // namespace ades
