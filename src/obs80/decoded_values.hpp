#pragma once
// The ADES values of the date and angle fields of an 80-column line: the ISO time with the
// precision of the day's digits, and decimal degrees with the precision of the seconds'. The
// checked forms also write the value back and insist on the very same text, so that a line is
// accepted only when nothing of what the observer wrote is lost.

#include <string>
#include <string_view>

#include "obs80/print_sexagesimal.hpp"
#include "obs80/sexagesimal.hpp"

namespace vantiro::obs80 {

// Hears the layout of every date and angle read, for statistics of a run.
class LayoutTally {
public:
    virtual void angle(SexagesimalLayout layout) = 0;
    // `prec_time` in millionths of a day.
    virtual void date(double prec_time) = 0;

protected:
    LayoutTally() = default;
    LayoutTally(const LayoutTally&) = default;
    LayoutTally& operator=(const LayoutTally&) = default;
    ~LayoutTally() = default;
};

// The decimals of the seconds of an ISO time read from a date field.
enum class SecondDecimals {
    None,     // whole seconds, rounded
    Micro,    // six
    Milli,    // three
    AsGiven,  // four fewer than the day's fraction digits, 0 to 6
};

struct IsoTime {
    DateTime moment;        // rounded to the decimals of the seconds
    int decimals = 0;       // of the seconds
    double prec_time = 0;   // in millionths of a day
    SexagesimalDate date;   // as written; its fraction digits within the field read

    // "2014-09-23T02:57:46.080Z"
    std::string timestamp() const;
};

// "YYYY MM DD.ddddd" (trailing blanks allowed) to an ISO time; seconds rounded half to even.
// Throws LineError for a malformed text, a day the month lacks and a year past 9999.
IsoTime date_to_iso(std::string_view field, SecondDecimals decimals, LayoutTally* tally);

// Decimal degrees of a sexagesimal angle, with as many decimals as its precision needs.
struct DegreesValue {
    SexagesimalValue value;  // as written; `first` without the sign
    bool negative = false;   // a declination written with "-"
    std::string degrees;
};

// "HH MM SS.ss" (or a shorter layout) to degrees. Throws LineError for another text.
DegreesValue ra_to_degrees(std::string_view field, LayoutTally* tally);

// "sDD MM SS.s", the sign "+" or "-" first, to degrees. Throws LineError for another text.
DegreesValue dec_to_degrees(std::string_view field, LayoutTally* tally);

// Throws LineError unless the value, written back at its precision, gives `field` again (and,
// for a time, unless its precision is a millionth of a day or coarser).
void require_time_reads_back(std::string_view field, const IsoTime& time);
void require_ra_reads_back(std::string_view field, const DegreesValue& ra);
void require_dec_reads_back(std::string_view field, const DegreesValue& dec);

// The three values read and required to read back; the time keeps milliseconds, or whole
// seconds with `whole_seconds`.
IsoTime checked_time(std::string_view field, bool whole_seconds, LayoutTally* tally);
DegreesValue checked_ra(std::string_view field, LayoutTally* tally);
DegreesValue checked_dec(std::string_view field, LayoutTally* tally);

// A precision as ADES text: whole values without a fraction ("10"), others in their shortest
// form ("0.001", "0.6").
std::string precision_value_text(double value);

}  // namespace vantiro::obs80
