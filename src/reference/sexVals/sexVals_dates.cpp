// 80-column dates ("YYYY MM DD.ddddd") to and from ISO 8601 timestamps, as the 80-column layer
// reads them (obs80/decoded_values) and writes them (obs80/print_sexagesimal).

#include <cmath>

#include "obs80/print_sexagesimal.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {

// Counts one date by its precision: below 1 and above a million each have a counter, and otherwise
// the nearest power of ten picks one, e.g. 300 gives log10 of about 2.48, rounded to 2, so
// countDate100.
void SexagesimalTally::date(double precTime) {
    if (precTime < 1) {
        ++counts_.countDateSmall;
    } else if (precTime > 1'000'000) {
        ++counts_.countDateBig;
    } else {
        long* const byPrecision[] = {&counts_.countDate1,     &counts_.countDate10,     &counts_.countDate100,
                                     &counts_.countDate1000,  &counts_.countDate10000,  &counts_.countDate100000,
                                     &counts_.countDate1000000};
        // Any precTime from 1 to 1,000,000 rounds to an index from 0 to 6, which stays inside the
        // seven entries.
        ++*byPrecision[static_cast<std::size_t>(std::lround(std::log10(precTime)))];
    }
}

// The first flag that is set wins: intsec drops the second decimals, then microsec keeps six, then
// mpc_rounding keeps three, and with none set the decimals stay as given.
IsoDate sexDateToISO(std::string_view sexDate, SexagesimalCounts& counts, bool intsec, bool microsec,
                     bool mpc_rounding) {
    using vantiro::obs80::SecondDecimals;
    const SecondDecimals decimals = intsec         ? SecondDecimals::None
                                    : microsec     ? SecondDecimals::Micro
                                    : mpc_rounding ? SecondDecimals::Milli
                                                   : SecondDecimals::AsGiven;
    SexagesimalTally tally(counts);
    const vantiro::obs80::IsoTime time = withAdesErrors([&] { return vantiro::obs80::date_to_iso(sexDate, decimals, &tally); });
    // The date's fraction digits behind a point, e.g. digits 12345 give ".12345".
    std::string fraction = ".";
    fraction += time.date.fraction_digits;
    return {time.timestamp(), time.prec_time, std::move(fraction)};
}

// Appends the 80-column date text for the ISO date at prec to an empty string; failures of the
// layer pass through withAdesErrors.
std::string isoToSexDate(std::string_view isodate, double prec) {
    std::string text;
    withAdesErrors([&] { vantiro::obs80::append_date_field(text, isodate, prec); });
    return text;
}

}  // namespace ades
