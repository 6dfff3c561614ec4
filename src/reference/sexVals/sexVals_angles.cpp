// Right ascension and declination between sexagesimal text and decimal degrees. Writing them
// back is the 80-column layer's (obs80/print_sexagesimal).

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "obs80/print_sexagesimal.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"
#include "text/numbers.hpp"
#include "text/utf8.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

// Decimals of the degrees for a precision of `prec` units of `unitInDegrees`: enough to show
// the precision, at least one.
int degreeDecimals(double prec, double unitInDegrees) {
    // A precision finer than any double (0 once it underflowed) counts as the finest there is.
    const double step = std::max(prec * unitInDegrees, std::numeric_limits<double>::denorm_min());
    const double decimals = -std::floor(std::log10(step));
    return decimals < 1 ? 1 : static_cast<int>(decimals);
}

}  // namespace

DecimalAngle sexRaToDecRa(std::string_view sexRa, SexagesimalCounts& counts) {
    const SexagesimalValue value = checkSexagesimal(sexRa, counts);
    const double seconds = (value.first * 3600.0 + value.minutes * 60) + value.seconds;
    return {vantiro::text::format_fixed(seconds * secToDegrees, degreeDecimals(value.prec, secToDegrees)),
            value.prec};
}

std::string decRaToSexRa(std::string_view decRa, double prec) {
    std::string field;
    withAdesErrors([&] { obs80::append_ra_field(field, obs80::angle_degrees(decRa), prec); });
    return field;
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
    std::string field;
    withAdesErrors([&] {
        double degrees = obs80::angle_degrees(decDecl);
        if (degrees == 0) {
            degrees = decDecl.starts_with("-") ? -0.0 : 0.0;  // the sign of the text, as written
        }
        obs80::append_dec_field(field, degrees, prec);
    });
    return field;
}

}  // namespace ades
