#pragma once
// The module sexVals: sexagesimal right ascension and declination, and 80-column dates, to and
// from ADES decimal degrees and ISO 8601 timestamps, with the precision the observer's digits
// imply. The checking functions also convert back and insist on the very same text.

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "obs80/decoded_values.hpp"
#include "obs80/sexagesimal.hpp"
#include "reference/sexVals/sexVals_record.hpp"  // IWYU pragma: export

namespace ades {

inline constexpr double secToDegrees = 0.004166666666666667;     // degrees per second of time
inline constexpr double arcsecToDegrees = 0.0002777777777777778;  // degrees per second of arc

// How often each input layout was met. A run keeps one and hands it to every conversion.
struct SexagesimalCounts {
    long countNormal = 0;             // "HH MM SS.s..."
    long countIntegerSeconds = 0;     // "HH MM SS"
    long countMinutesHundredths = 0;  // "HH MM.mm"
    long countMinutesTenths = 0;      // "HH MM.m"
    long countIntegerMinutes = 0;     // "HH MM"
    long countDate1 = 0;              // dates by precTime
    long countDate10 = 0;
    long countDate100 = 0;
    long countDate1000 = 0;
    long countDate10000 = 0;
    long countDate100000 = 0;
    long countDate1000000 = 0;
    long countDateBig = 0;    // precTime above 1000000
    long countDateSmall = 0;  // precTime below 1
};

// Counts the layouts the 80-column layer reads into `counts`.
class SexagesimalTally final : public vantiro::obs80::LayoutTally {
public:
    explicit SexagesimalTally(SexagesimalCounts& counts) noexcept : counts_(counts) {}
    void angle(vantiro::obs80::SexagesimalLayout layout) override;
    void date(double precTime) override;

private:
    SexagesimalCounts& counts_;
};

// Writes the fourteen counters, one "label value" line each.
void printCounts(const SexagesimalCounts& counts, std::ostream& stream);

// One sexagesimal text: hours or degrees, minutes, seconds, the precision in seconds and the
// layout it was written in.
using SexagesimalValue = vantiro::obs80::SexagesimalValue;

// Reads "HH MM SS.ss", "HH MM SS", "HH MM.mm", "HH MM.m" or "HH MM" (one or two digits a
// field, white space around) and counts the layout. Throws AdesError for any other text.
SexagesimalValue checkSexagesimal(std::string_view text, SexagesimalCounts& counts);

struct DecimalAngle {
    std::string degrees;  // decimal degrees as text, with the decimals the precision implies
    double prec = 0;
};

DecimalAngle sexRaToDecRa(std::string_view sexRa, SexagesimalCounts& counts);

// Decimal degrees to the twelve-character "HH MM SS.sss" at precision `prec`.
std::string decRaToSexRa(std::string_view decRa, double prec);

// `sexDec` begins with its sign, "+" or "-".
DecimalAngle sexDeclToDecDecl(std::string_view sexDec, SexagesimalCounts& counts);

// Decimal degrees to the twelve-character "sDD MM SS.ss" at precision `prec`.
std::string degDeclToSexDecl(std::string_view decDecl, double prec);

struct IsoDate {
    std::string timestamp;  // "2014-09-23T02:57:46.080Z"
    double precTime = 0;    // in millionths of a day
    std::string fraction;   // "." and the fraction digits of the day
};

// "YYYY MM DD.ddddd" (trailing blanks allowed) to an ISO timestamp. The seconds get no decimals
// with `intsec`, else six with `microsec`, else three with `mpc_rounding`, else as many as the
// day fraction supports. Throws AdesError for a malformed text or a day the month lacks.
IsoDate sexDateToISO(std::string_view sexDate, SexagesimalCounts& counts, bool intsec = false,
                     bool microsec = false, bool mpc_rounding = true);

// An ISO timestamp ("YYYY-MM-DDTHH:MM:SS[.ffffff]Z") to "YYYY MM DD.dddddd", with the decimals
// that `prec` (in millionths of a day) implies, blank-filled to six.
std::string isoToSexDate(std::string_view isodate, double prec);


// Converts record "date" and sets "obsTime" and "precTime"; whole seconds for radar lines.
void checkDate(LineRecord& record, SexagesimalCounts& counts, bool radar = false);
// Converts record "raSexagesimal" and sets "ra" and "precRA".
void checkRa(LineRecord& record, SexagesimalCounts& counts);
// Converts record "decSexagesimal" and sets "dec" and "precDec".
void checkDec(LineRecord& record, SexagesimalCounts& counts);

// Throws AdesError "Invalid Sexagesimal string (msg) in string " + LF + line.
[[noreturn]] void errorSexVal(std::string_view msg, std::string_view line);

// The column check: `s` must be one of `allowed` or, without `allowed`, white space only (an
// empty text fails too). Gives what is wrong ("column 1 must be blank not "x""), or nothing
// when `s` passes.
std::optional<std::string> columnValueProblem(
    std::string_view s, int c1, int c2,
    std::optional<std::span<const std::string_view>> allowed = std::nullopt);

// The column check, failing through errorSexVal.
void valueError(std::string_view s, std::string_view line, int c1, int c2,
                std::optional<std::span<const std::string_view>> allowed = std::nullopt);

// t rounded to a whole number, as two digits.
std::string twoDigit(double t);

}  // namespace ades
