/*
 * Turns fixed-width field text into ADES forms. Packed publication references become an "MPC  " or
 * "MPS  " prefix with a number, a program-code character becomes a two-character code, and signed
 * and implied-decimal fields become plain number texts. unpack_reference picks a branch by the
 * first character and gets the number from whole_number or the base-62 helper; any malformed
 * number ends in fail_reference's LineError.
 */
#include "obs80/read_fields.hpp"

#include <cstdint>
#include <optional>

#include "obs80/codes.hpp"
#include "obs80/line_error.hpp"
#include "obs80/packing_alphabet.hpp"
#include "obs80/scan.hpp"
#include "text/code_point_cursor.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

using scan::CodePointCursor;

// A letter's position here gives the ten-thousands of an MPS reference: "b1234" reads as 1 * 10000
// + 1234 = 11234.
constexpr std::string_view small_letters = "abcdefghijklmnopqrstuvwxyz";

// A whole non-negative number (decimal digits of any script, blanks around allowed).
std::optional<std::int64_t> whole_number(std::string_view text) {
    // Trimming first lets blanks surround the digits; anything left after the run, such as "12a",
    // gives no value, as does a run long enough to saturate.
    CodePointCursor cursor(text::trim(text));
    const scan::DigitRun run = scan::digit_run(cursor);
    if (run.length == 0 || !cursor.at_end() || run.value >= scan::saturated_value) {
        return std::nullopt;
    }
    return run.value;
}

[[noreturn]] void fail_reference(std::string_view field) {
    throw LineError("Illegal packed reference '" + std::string(field) + "'");
}

std::int64_t reference_digits(std::string_view digits, std::string_view field) {
    const std::optional<std::int64_t> value = whole_number(digits);
    if (!value) {
        fail_reference(field);
    }
    return *value;
}

// The four base-62 digits after the field's first character.
std::int64_t reference_base62(std::string_view field) {
    const std::int64_t value = base62_value_after_first(field);
    if (value < 0) {
        fail_reference(field);
    }
    return value;
}

std::string with_prefix(std::string_view prefix, std::int64_t number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace

std::string unpack_reference(std::string_view field, std::ostream* trace) {
    if (field.empty()) {
        return {};
    }
    const char first = field.front();
    const std::string_view rest = field.substr(1);
    // A field that starts with a digit is read whole as decimal digits: "00123" gives 123.
    if (first >= '0' && first <= '9') {
        return with_prefix("MPC  ", reference_digits(field, field));
    }
    if (first == '@') {
        return with_prefix("MPC  ", 100'000 + reference_digits(rest, field));
    }
    if (first == '#') {
        if (trace != nullptr) {
            *trace << "packedref =  ~" << rest << '\n';
        }
        return with_prefix("MPC  ", 110'000 + reference_base62(field));
    }
    // A small letter: its index times 10000 plus the digits after it, prefixed "MPS  ".
    if (const std::size_t letter = small_letters.find(first); letter != std::string_view::npos) {
        return with_prefix("MPS  ", 10'000 * static_cast<std::int64_t>(letter) + reference_digits(rest, field));
    }
    if (first == '~') {
        return with_prefix("MPS  ", 260'000 + reference_base62(field));
    }
    return std::string(field);
}

std::string program_code_prog(std::string_view code) {
    const std::size_t index = is_character_of(code, program_codes) ? program_codes.find(code) : std::string_view::npos;
    if (index == std::string_view::npos) {
        throw LineError("Illegal program code '" + std::string(code) + "'");
    }
    // Codes past index 61 take the prefix '1' and wrap, so index 70 gives '1' followed by
    // pack_letter(8).
    return {index > 61 ? '1' : '0', pack_letter(static_cast<std::int64_t>(index % 62))};
}

std::string pack_signed(std::string_view value) {
    if (value.empty()) {
        throw LineError("Can't pack an empty signed value");
    }
    CodePointCursor cursor(value);
    // Only a blank first character is dropped; any other, such as "-", is kept as written, so "-
    // 1.5" gives "-1.5".
    const bool blank_sign = cursor.next() == U' ';
    const std::string_view digits = text::trim(cursor.rest());
    if (blank_sign) {
        return std::string(digits);
    }
    return std::string(cursor.consumed()) + std::string(digits);
}

std::string implied_decimal(std::string_view field, std::size_t integer_digits) {
    if (field.find_first_not_of(' ') == std::string_view::npos) {
        return {};
    }
    // integer_digits must not exceed the field's length, since string_view::substr throws
    // std::out_of_range past it; "1234" with 2 gives "12.34", and blanks inside the field stay.
    std::string text(field.substr(0, integer_digits));
    text += '.';
    text += field.substr(integer_digits);
    return text;
}

}  // namespace vantiro::obs80
