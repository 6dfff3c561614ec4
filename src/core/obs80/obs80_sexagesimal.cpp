#include "core/obs80/obs80_sexagesimal.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/errors.hpp"
#include "core/obs80/obs80_numbers.hpp"
#include "text/numbers.hpp"
#include "text/whitespace.hpp"

namespace vantiro {
namespace {

// The white-space separated parts of a field; `count` is 4 when there are more than three.
struct FieldParts {
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
};

FieldParts split_parts(std::string_view field) {
    FieldParts result;
    std::string_view rest = field;
    while (true) {
        const auto [word, after] = text::split_first_word(rest);
        if (word.empty()) {
            return result;
        }
        if (result.count == result.parts.size()) {
            result.count = result.parts.size() + 1;
            return result;
        }
        result.parts[result.count++] = word;
        rest = after;
    }
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// An angle in whole units (hours or degrees), minutes and seconds.
struct Sexagesimal {
    double whole = 0;
    double minutes = 0;
    double seconds = 0;
};

// The parts of a field with two or three parts, and the text of the first.
struct ReadField {
    std::string_view first_part;
    Sexagesimal angle;
};

ReadField read_sexagesimal(std::string_view field, std::string_view angle, std::string_view whole_name) {
    const FieldParts split = split_parts(field);
    if (split.count != 2 && split.count != 3) {
        throw ConversionError("invalid " + std::string(angle) + " field " + quoted(field));
    }
    const auto whole = obs80::read_whole_number(split.parts[0]);
    if (!whole) {
        throw ConversionError("invalid " + std::string(angle) + " " + std::string(whole_name) + " " +
                              quoted(split.parts[0]) + " in field " + quoted(field));
    }
    const auto minutes = obs80::read_decimal_number(split.parts[1]);
    if (!minutes) {
        throw ConversionError("invalid " + std::string(angle) + " minutes " + quoted(split.parts[1]) + " in field " +
                              quoted(field));
    }
    const auto seconds = split.count == 3 ? obs80::read_decimal_number(split.parts[2]) : 0.0;
    if (!seconds) {
        throw ConversionError("invalid " + std::string(angle) + " seconds " + quoted(split.parts[2]) + " in field " +
                              quoted(field));
    }
    return {split.parts[0], {static_cast<double>(*whole), *minutes, *seconds}};
}

// An angle ready to be written: whole units and minutes, and the seconds as written.
struct RoundedAngle {
    double whole = 0;
    double minutes = 0;
    std::string seconds;
};

// `total` seconds (>= 0) split into whole units, minutes and seconds written with `decimals`
// decimals; seconds that round to 60 carry into the minutes, 60 minutes into the whole units.
RoundedAngle split_seconds(double total, int decimals) {
    RoundedAngle angle;
    angle.whole = std::floor(total / 3600);
    angle.minutes = std::floor((total - angle.whole * 3600) / 60);
    const double seconds = total - angle.whole * 3600 - angle.minutes * 60;
    angle.seconds = text::format_fixed(seconds, decimals);
    if (text::parse_double(angle.seconds).value_or(0) >= 60) {
        angle.seconds = text::format_fixed(0.0, decimals);
        angle.minutes += 1;
    }
    if (angle.minutes >= 60) {
        angle.minutes = 0;
        angle.whole += 1;
    }
    return angle;
}

// Appends `digits` with leading zeros up to `width` characters.
void append_zero_padded(std::string& out, std::string_view digits, std::size_t width) {
    out.append(width > digits.size() ? width - digits.size() : 0, '0');
    out += digits;
}

// A whole-valued double (>= 0) as at least `width` digits.
void append_whole(std::string& out, double value, std::size_t width) {
    constexpr double kExactIntegers = 1e15;
    if (value >= kExactIntegers) {
        append_zero_padded(out, text::format_fixed(value, 0), width);
        return;
    }
    std::array<char, 20> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<std::int64_t>(value)).ptr;
    append_zero_padded(out, std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())), width);
}

// Appends "WW MM SS.ss " : whole units and minutes in two digits, the seconds zero-padded to
// `seconds_width` characters, each followed by a blank.
void append_angle_field(std::string& out, const RoundedAngle& angle, std::size_t seconds_width) {
    append_whole(out, angle.whole, 2);
    out += ' ';
    append_whole(out, angle.minutes, 2);
    out += ' ';
    append_zero_padded(out, angle.seconds, seconds_width);
    out += ' ';
}

// Refuses an angle whose seconds are not a finite number: infinity, NaN, or degrees so large
// that their seconds overflow.
void require_finite(double degrees, std::string_view what) {
    if (!std::isfinite(degrees * 3600)) {
        throw ConversionError("Cannot write " + std::string(what) + " of " + text::format_shortest(degrees) +
                              " degrees in OBS80.");
    }
}

}  // namespace

double sexagesimal_ra_to_deg(std::string_view field) {
    const Sexagesimal ra = read_sexagesimal(field, "RA", "hours").angle;
    return ((ra.whole + ra.minutes / 60) + ra.seconds / 3600) * 15;
}

double sexagesimal_dec_to_deg(std::string_view field) {
    const ReadField dec = read_sexagesimal(field, "Dec", "degrees");
    const double sign = dec.first_part.starts_with('-') ? -1.0 : 1.0;
    return sign * ((std::fabs(dec.angle.whole) + dec.angle.minutes / 60) + dec.angle.seconds / 3600);
}

double right_ascension_within_a_turn(double degrees) noexcept {
    if (!std::isfinite(degrees)) return degrees;
    double reduced = std::fmod(degrees, 360.0);
    if (reduced < 0) {
        reduced += 360.0;
    }
    // A tiny negative angle plus 360 rounds to 360 itself, which is 0 hours; -0.0 is 0 too.
    if (reduced >= 360.0 || reduced == 0) {
        reduced = 0.0;
    }
    return reduced;
}

std::string deg_to_ra_sexagesimal(double degrees) {
    require_finite(degrees, "a right ascension");
    const double reduced = right_ascension_within_a_turn(degrees);
    RoundedAngle angle = split_seconds(reduced / 15 * 3600, 2);
    angle.whole = std::fmod(angle.whole, 24.0);

    std::string field;
    field.reserve(12);
    append_angle_field(field, angle, 5);
    return field;
}

std::string deg_to_dec_sexagesimal(double degrees) {
    require_finite(degrees, "a declination");
    const RoundedAngle angle = split_seconds(std::fabs(degrees) * 3600, 1);

    std::string field;
    field.reserve(12);
    field += degrees < 0 ? '-' : '+';
    append_angle_field(field, angle, 4);
    return field;
}

}  // namespace vantiro
