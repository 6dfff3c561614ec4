#include "reference/packUtil/packUtil_fields.hpp"

#include <cstdint>
#include <algorithm>
#include <optional>
#include <vector>

#include "reference/AdesError.hpp"
#include "reference/adesutility/adesutility_padding.hpp"
#include "reference/packUtil/packUtil_codes.hpp"
#include "reference/packUtil/packUtil_letters.hpp"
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

std::string zeroPadded(std::int64_t value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) {
        digits.insert(0, width - digits.size(), '0');
    }
    return digits;
}

// The number that is the second word of an "MPC ..." or "MPS ..." reference.
std::int64_t referenceNumber(std::string_view ref) {
    const std::vector<std::string_view> words = vantiro::text::split_whitespace(ref);
    const std::optional<std::int64_t> number = words.size() >= 2 ? wholeNumber(words[1]) : std::nullopt;
    if (!number) {
        throw AdesError("Illegal reference number in '" + std::string(ref) + "'");
    }
    return *number;
}

std::string lastFiveCharacters(std::string_view text) {
    const std::size_t length = vantiro::text::length(text);
    const std::string_view tail = vantiro::text::slice(text, length > 5 ? length - 5 : 0);
    return vantiro::text::pad_right(tail, 5);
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
    if (ref.starts_with("MPC")) {
        const std::int64_t s = referenceNumber(ref);
        if (s < 100'000) {
            return zeroPadded(s, 5);
        }
        std::string field(1, s < 110'000 ? '@' : '#');
        field += s < 110'000 ? zeroPadded(s - 100'000, 4) : vantiro::obs80::radix62_digits(s - 110'000);
        return field;
    }
    if (ref.starts_with("MPS")) {
        const std::int64_t s = referenceNumber(ref);
        if (s < 260'000) {
            std::string field(1, smallLetters[static_cast<std::size_t>(s / 10'000)]);
            field += zeroPadded(s % 10'000, 4);
            return field;
        }
        return radix62_4(s - 260'000);
    }
    return lastFiveCharacters(ref);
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
    const int high = s.size() >= 2 ? packLetterValue(static_cast<unsigned char>(s[0])) : -1;
    const int low = s.size() >= 2 ? packLetterValue(static_cast<unsigned char>(s[1])) : -1;
    if (high < 0 || low < 0) {
        throw AdesError("Illegal packed prog ID '" + std::string(s) + "' in xml");
    }
    const std::size_t index = static_cast<std::size_t>(62 * high + low);
    return index < programCodesArray.size() ? programCodesArray[index] : ' ';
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
    CodePointCursor cursor(value);
    const char32_t first = cursor.next();
    if (first == U'+' || first == U'-' || vantiro::text::is_decimal_digit(first)) {
        const std::string_view unsignedPart = first == U'+' || first == U'-' ? cursor.rest() : value;
        const char sign = first == U'-' ? '-' : '+';
        return sign + applyPaddingAndJustification(unsignedPart, outLen - 1, "D", nDecimal - 1).text;
    }
    return applyPaddingAndJustification(value, outLen, "D", nDecimal).text;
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
