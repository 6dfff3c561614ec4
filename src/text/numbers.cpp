#include "text/numbers.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "text/case.hpp"
#include "text/whitespace.hpp"

namespace vantiro::text {
namespace {

// Longest fixed text of a double: sign, 309 integer digits, point, decimals.
constexpr std::size_t fixed_capacity(int decimals) {
    return 1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 +
           static_cast<std::size_t>(decimals);
}

bool is_digit(char c) noexcept { return c >= '0' && c <= '9'; }

// Decimal exponent of the leading significant digit of a mantissa: "123.4" -> 2,
// "0.05" -> -2; nullopt when every digit is zero.
std::optional<long long> leading_exponent(std::string_view mantissa) {
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_not_of("0.");
    if (first == std::string_view::npos) return std::nullopt;
    return first < point ? static_cast<long long>(point - first) - 1
                         : -static_cast<long long>(first - point);
}

// The value of a number text that std::from_chars found out of range: +-infinity when its
// magnitude is at least 1 (too large), +-0 otherwise (too small or zero).
double out_of_range_value(std::string_view number, bool negative) {
    const std::size_t e = std::min(number.find_first_of("eE"), number.size());
    const auto leading = leading_exponent(number.substr(0, e));
    long long exponent = 0;
    if (e < number.size()) {
        std::string_view written = number.substr(e + 1);
        if (written.front() == '+') written.remove_prefix(1);
        const auto result =
            std::from_chars(written.data(), written.data() + written.size(), exponent);
        if (result.ec == std::errc::result_out_of_range) {
            exponent = written.front() == '-' ? std::numeric_limits<long long>::min()
                                              : std::numeric_limits<long long>::max();
        }
    }
    const bool too_large = leading && exponent >= -*leading;
    const double magnitude = too_large ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

std::optional<double> parse_special(std::string_view word, bool negative) {
    double value = 0;
    if (iequals_ascii(word, "inf") || iequals_ascii(word, "infinity")) {
        value = std::numeric_limits<double>::infinity();
    } else if (iequals_ascii(word, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        return std::nullopt;
    }
    return negative ? -value : value;
}

using Uint128 = unsigned __int128;

// Appends `number` / 10^decimals with exactly `decimals` decimals (at most 19).
void append_digits(std::string& out, Uint128 number, int decimals, bool negative) {
    std::array<char, 64> text;  // filled from the end
    std::size_t start = text.size();
    int written = 0;
    const auto put = [&](char c) { text[--start] = c; };
    const auto putDigit = [&](int digit) {
        if (written++ == decimals && decimals > 0) put('.');
        put(static_cast<char>('0' + digit));
    };
    if (number <= std::numeric_limits<std::uint64_t>::max()) {
        auto small = static_cast<std::uint64_t>(number);
        do {
            putDigit(static_cast<int>(small % 10));
            small /= 10;
        } while (small != 0);
    } else {
        do {
            putDigit(static_cast<int>(number % 10));
            number /= 10;
        } while (number != 0);
    }
    while (written <= decimals) putDigit(0);
    if (negative) put('-');
    out.append(text.data() + start, text.size() - start);
}

// The fixed text of ordinary values (below 2^63, at most 19 decimals) from the double's exact
// value m / 2^shift, scaled by 10^decimals and rounded half to even in 128-bit integers. False
// for other values, which std::to_chars handles.
bool append_fixed_exact(std::string& out, double value, int decimals) {
    if (!std::isfinite(value) || decimals > 19) return false;
    // |value| = mantissa / 2^shift, read from the bits of the double.
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int shift = 1074;  // subnormal numbers and zero
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        shift = 1075 - biasedExponent;
    }
    if (shift < -10) return false;
    Uint128 scaled = mantissa;  // below 2^53 * 10^19 < 2^117
    for (int i = 0; i < decimals; ++i) scaled *= 10;
    Uint128 rounded = 0;
    if (shift <= 0) {
        rounded = scaled << -shift;
    } else if (shift < 128) {
        rounded = scaled >> shift;
        const Uint128 rest = scaled - (rounded << shift);
        const Uint128 half = Uint128{1} << (shift - 1);
        if (rest > half || (rest == half && (rounded & 1) != 0)) ++rounded;
    }  // else below 2^-11: rounds to zero
    append_digits(out, rounded, decimals, std::signbit(value));
    return true;
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
    decimals = std::max(decimals, 0);
    if (append_fixed_exact(out, value, decimals)) return;
    // Ordinary values fit a small stack buffer; huge magnitudes or decimal counts take the
    // worst-case size directly in the output.
    std::array<char, 64> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec == std::errc{}) {
        out.append(buffer.data(), result.ptr);
        return;
    }
    const std::size_t old_size = out.size();
    out.resize(old_size + fixed_capacity(decimals));
    const auto written = std::to_chars(out.data() + old_size, out.data() + out.size(), value,
                                       std::chars_format::fixed, decimals);
    out.resize(static_cast<std::size_t>(written.ptr - out.data()));
}

std::string format_fixed(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

TrimmedFixed::TrimmedFixed(double value, int decimals) noexcept {
    const int kept = std::clamp(decimals, 0, kMaxDecimals);
    const auto written =
        std::to_chars(text_.data(), text_.data() + text_.size(), value, std::chars_format::fixed, kept);
    std::string_view text(text_.data(), static_cast<std::size_t>(written.ptr - text_.data()));
    if (text.find('.') != std::string_view::npos) {
        text = text.substr(0, text.find_last_not_of('0') + 1);
        if (text.ends_with('.')) text.remove_suffix(1);
    }
    size_ = text.size();
}

std::string format_shortest(double value) {
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<double> parse_double(std::string_view s) {
    std::string_view number = trim(s);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    if (number.empty()) return std::nullopt;
    if (!is_digit(number.front()) && number.front() != '.') return parse_special(number, negative);

    double value = 0;
    const char* const end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return out_of_range_value(number, negative);
    if (ec != std::errc{}) return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> parse_int(std::string_view s) {
    std::string_view number = trim(s);
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (number.empty() || !is_digit(number.front())) return std::nullopt;
    }
    long long value = 0;
    const char* const end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

namespace {

constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double round_to_decimals(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    // Straight from the scaled value where that is exact: 10^decimals is a double then, the
    // product lies within 2^-12 of the exact one below 2^42, so that away from a half it rounds
    // to the same integer as the exact one, and that integer over 10^decimals is the double
    // nearest the decimal, as from_chars of the text gives it.
    constexpr int kExactPowers = 22;
    constexpr double kLargestScaled = 0x1p42;
    constexpr double kClearOfHalf = 0x1p-10;
    if (decimals >= 0 && decimals <= kExactPowers) {
        const double scale = kPowersOfTen[static_cast<std::size_t>(decimals)];
        const double scaled = value * scale;
        if (std::fabs(scaled) < kLargestScaled) {
            const double nearest = std::nearbyint(scaled);
            if (std::fabs(std::fabs(scaled - nearest) - 0.5) > kClearOfHalf) return nearest / scale;
        }
    }
    const std::string text = format_fixed(value, decimals);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

}  // namespace vantiro::text
