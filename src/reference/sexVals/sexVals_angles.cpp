// Right ascension and declination between sexagesimal text and decimal degrees.
//
// Going back to sexagesimal, the precision is one of 0.6, 6 and 60 (minutes with two, one or no
// decimals) or a power of ten of seconds up to 1. Half a unit of the precision is added before
// the minutes are cut, so that seconds which round up to 60 carry into the minutes. Minutes that then reach 60
// carry into the hours or degrees, and 24 hours wrap to 0: "359.9999999" at 0.001 is
// "00 00 00.000", never "23 60 00.000".

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

// Decimals of the degrees for a precision of `prec` units of `unitInDegrees`: enough to show
// the precision, at least one.
int degreeDecimals(double prec, double unitInDegrees) {
    // A precision finer than any double (0 once it underflowed) counts as the finest there is.
    const double step = std::max(prec * unitInDegrees, std::numeric_limits<double>::denorm_min());
    const double decimals = -std::floor(std::log10(step));
    return decimals < 1 ? 1 : static_cast<int>(decimals);
}

bool isMinutesLayout(double prec) {
    return prec == 0.6 || prec == 6 || prec == 60;
}

// The degrees or hours as two digits, a blank, and the minutes and seconds of `rest` seconds
// at precision `prec`. `whole` is the hours or degrees; it grows when the minutes carry.
struct SexagesimalParts {
    std::int64_t whole = 0;
    std::string minutesAndSeconds;
};

SexagesimalParts splitSeconds(std::int64_t whole, double rest, double prec) {
    if (isMinutesLayout(prec)) {
        const int decimals = prec == 0.6 ? 2 : prec == 6 ? 1 : 0;
        std::string minutes = detail::twoDigitFixed(rest / 60, decimals);
        if (minutes.starts_with("60")) {
            minutes = detail::twoDigitFixed(0, decimals);
            ++whole;
        }
        return {whole, std::move(minutes)};
    }
    if (!(prec > 0 && prec <= 1)) {
        throw AdesError("Unsupported precision " + detail::precisionText(prec) + " for a sexagesimal value");
    }
    auto minutes = static_cast<std::int64_t>((rest + 0.5 * prec) / 60);
    rest -= static_cast<double>(minutes) * 60;
    const int decimals = -static_cast<int>(std::trunc(std::log10(prec)));
    std::string seconds = detail::twoDigitFixed(rest, decimals);
    if (seconds.starts_with("60")) {
        seconds = detail::twoDigitFixed(0, decimals);
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++whole;
    }
    return {whole, detail::twoDigitFixed(static_cast<double>(minutes), 0) + " " + seconds};
}

// Decimal degrees from a text; anything but a plausible angle is refused rather than cut into
// hours or degrees that do not fit a whole number.
double angleDegrees(std::string_view text) {
    const double degrees = detail::requireNumber(text);
    if (!(std::fabs(degrees) < 1e6)) {
        throw AdesError("Invalid angle '" + std::string(text) + "'");
    }
    return degrees;
}

std::string twelveCharacters(std::string text) {
    return vantiro::text::pad_right(text, 12);
}

}  // namespace

DecimalAngle sexRaToDecRa(std::string_view sexRa, SexagesimalCounts& counts) {
    const SexagesimalValue value = checkSexagesimal(sexRa, counts);
    const double seconds = (value.first * 3600.0 + value.minutes * 60) + value.seconds;
    return {vantiro::text::format_fixed(seconds * secToDegrees, degreeDecimals(value.prec, secToDegrees)),
            value.prec};
}

std::string decRaToSexRa(std::string_view decRa, double prec) {
    double seconds = angleDegrees(decRa) / secToDegrees;
    const auto hours = static_cast<std::int64_t>(seconds / 3600);
    seconds -= static_cast<double>(hours) * 3600;
    SexagesimalParts parts = splitSeconds(hours, seconds, prec);
    if (parts.whole == 24) {
        parts.whole = 0;
    }
    return twelveCharacters(detail::twoDigitFixed(static_cast<double>(parts.whole), 0) + " " +
                            parts.minutesAndSeconds);
}

DecimalAngle sexDeclToDecDecl(std::string_view sexDec, SexagesimalCounts& counts) {
    static constexpr std::array<std::string_view, 2> signs{"+", "-"};
    const std::string_view sign = vantiro::text::slice(sexDec, 0, 1);
    valueError(sign, sexDec, 1, 1, signs);
    const SexagesimalValue value = checkSexagesimal(sexDec.substr(1), counts);
    const double factor = sign == "-" ? -1.0 : 1.0;
    const double degrees = factor * ((value.first + value.minutes / 60) + value.seconds / 3600);
    return {vantiro::text::format_fixed(degrees, degreeDecimals(value.prec, arcsecToDegrees)), value.prec};
}

std::string degDeclToSexDecl(std::string_view decDecl, double prec) {
    double seconds = angleDegrees(decDecl) / arcsecToDegrees;
    char sign = '+';
    if (seconds < 0) {
        sign = '-';
        seconds = -seconds;
    } else if (decDecl.starts_with("-")) {
        sign = '-';  // "-0.0" keeps its sign
    }
    const auto degrees = static_cast<std::int64_t>(seconds / 3600);
    seconds -= static_cast<double>(degrees) * 3600;
    const SexagesimalParts parts = splitSeconds(degrees, seconds, prec);
    return twelveCharacters(sign + detail::twoDigitFixed(static_cast<double>(parts.whole), 0) + " " +
                            parts.minutesAndSeconds);
}

}  // namespace ades
