/*
 * Lays out the fixed-width fields of 80-column lines. Decimal values are aligned by align_decimal
 * and then cut, signed or stripped of their point. References, program codes and bands are packed
 * into their columns. Failures come out as PrintError; reference_reads_back checks a packed
 * reference by unpacking it again and turns either error into false.
 */
#include "obs80/print_fields.hpp"

#include <cstdint>
#include <optional>
#include <vector>

#include "obs80/codes.hpp"
#include "obs80/fixed_width.hpp"
#include "obs80/line_error.hpp"
#include "obs80/packing_alphabet.hpp"
#include "obs80/print_error.hpp"
#include "obs80/read_fields.hpp"
#include "obs80/scan.hpp"
#include "text/digits.hpp"
#include "text/utf8.hpp"
#include "text/whitespace.hpp"

namespace vantiro::obs80 {
namespace {

// The letters of MPS references below 260000: "a" stands for 0, "b" for 10000, ...
constexpr std::string_view reference_letters = pack_letters.substr(36);

// A number of more than `width` digits is not cut; the field just grows.
void append_zero_padded(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The whole non-negative number that is the second word of an "MPC ..." or "MPS ..." reference.
std::int64_t reference_number(std::string_view ref) {
    const std::vector<std::string_view> words = text::split_whitespace(ref);
    if (words.size() >= 2) {
        text::CodePointCursor cursor(text::trim(words[1]));
        const scan::DigitRun run = scan::digit_run(cursor);
        // The second word, trimmed, must be digits only, and a run that reached
        // scan::saturated_value is rejected. For example, "MPC 12a" fails because the cursor is
        // not at its end.
        if (run.length > 0 && cursor.at_end() && run.value < scan::saturated_value) return run.value;
    }
    throw PrintError("Illegal reference number in '" + std::string(ref) + "'");
}

}  // namespace

void append_decimal_field(std::string& out, std::string_view value, int width, int point_column) {
    if (point_column < 0) throw PrintError("Illegal justification string D");
    const std::optional<AlignedDecimal> aligned = align_decimal(value, width, point_column);
    if (!aligned) throw PrintError("Illegal string " + std::string(value) + " for decimal value");
    out += aligned->text;
}

void append_cut_decimal_field(std::string& out, std::string_view value, int width, int point_column) {
    const std::size_t start = out.size();
    append_decimal_field(out, value, width, point_column);
    // The cut is made at the byte offset of code point `width` of the new field, so it counts
    // characters, not bytes.
    out.resize(start + text::byte_offset(std::string_view(out).substr(start), static_cast<std::size_t>(width)));
}

void append_signed_field(std::string& out, std::string_view value, int width, int point_column) {
    text::CodePointCursor cursor(value);
    const char32_t first = cursor.next();
    // A leading digit counts as positive: "+" is written and the whole value laid out. A given
    // sign is consumed, and the rest is laid out one column narrower with its point one column
    // earlier, because the sign takes column 1.
    if (first == U'+' || first == U'-' || text::is_decimal_digit(first)) {
        out += first == U'-' ? '-' : '+';
        const std::string_view unsigned_part = first == U'+' || first == U'-' ? cursor.rest() : value;
        append_decimal_field(out, unsigned_part, width - 1, point_column - 1);
        return;
    }
    // A value that starts with anything else, such as a blank or a letter, gets no sign column.
    append_decimal_field(out, value, width, point_column);
}

void append_implied_decimal_field(std::string& out, std::string_view value, int width, int point_column,
                                  bool signed_value) {
    if (value.empty()) {
        // This is the same length as a filled field once its point is taken out.
        out.append(static_cast<std::size_t>(width - 1), ' ');
        return;
    }
    const std::size_t start = out.size();
    if (signed_value) {
        append_signed_field(out, value, width, point_column);
    } else {
        append_decimal_field(out, value, width, point_column);
    }
    const std::string_view field = std::string_view(out).substr(start);
    // The point sits at code point point_column - 1 of the laid-out field; erasing that one code
    // point turns "12.34" (width 5, point at column 3) into "1234".
    const std::size_t point = text::byte_offset(field, static_cast<std::size_t>(point_column - 1));
    out.erase(start + point, text::byte_offset(field, static_cast<std::size_t>(point_column)) - point);
}

std::string pack_reference(std::string_view ref) {
    std::string field;
    if (ref.starts_with("MPC")) {
        const std::int64_t number = reference_number(ref);
        // MPC numbers below 100000 are five digits; 100000 to 109999 become "@" and four digits.
        // From 110000 on, "#" is followed by base-62 digits of the excess; for example, 110062
        // gives "#0010".
        if (number < 100'000) {
            append_zero_padded(field, number, 5);
        } else if (number < 110'000) {
            field += '@';
            append_zero_padded(field, number - 100'000, 4);
        } else {
            field += '#';
            field += radix62_digits(number - 110'000);
        }
        return field;
    }
    if (ref.starts_with("MPS")) {
        const std::int64_t number = reference_number(ref);
        if (number < 260'000) {
            // Each full 10000 picks a letter, "a" for 0-9999 up to "z" for 250000-259999, and the
            // remainder follows in four digits. For example, "MPS 12345" gives "b2345".
            field += reference_letters[static_cast<std::size_t>(number / 10'000)];
            append_zero_padded(field, number % 10'000, 4);
        } else {
            field += '~';
            field += radix62_digits(number - 260'000);
        }
        return field;
    }
    const std::size_t length = text::length(ref);
    // Other texts keep their last five code points, padded with blanks on the right when they are
    // shorter.
    return text::pad_right(text::slice(ref, length > 5 ? length - 5 : 0), 5);
}

bool reference_reads_back(std::string_view ref) {
    try {
        unpack_reference(pack_reference(ref), nullptr);
        return true;
    } catch (const PrintError&) {  // an MPC or MPS reference without its number
        return false;
    } catch (const LineError&) {
        return false;
    }
}

char program_code_column(std::string_view prog) {
    const int high = prog.size() >= 2 ? pack_letter_value(static_cast<unsigned char>(prog[0])) : -1;
    const int low = prog.size() >= 2 ? pack_letter_value(static_cast<unsigned char>(prog[1])) : -1;
    if (high < 0 || low < 0) throw PrintError("Illegal packed prog ID '" + std::string(prog) + "' in xml");
    // The two base-62 digits give the index 62 * high + low; for example, "0g" is 0 * 62 + 42 =
    // 42.
    const auto index = static_cast<std::size_t>(62 * high + low);
    return index < program_codes.size() ? program_codes[index] : ' ';
}

std::string_view band_column(std::string_view band) noexcept {
    if (band == "UNK") return " ";  // what reading a blank column 71 gives
    for (const BandConversion& conversion : band_conversions) {
        if (conversion.ades == band) return conversion.obs80;
    }
    // A band of two or more code points gives its second one, so "Sg" gives "g". An empty or
    // one-character band is returned as it is.
    return text::length(band) > 1 ? text::slice(band, 1, 2) : band;
}

}  // namespace vantiro::obs80
