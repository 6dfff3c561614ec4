// The checks the 80-column decoder runs on every line: convert a field, convert the result
// back, and insist on the very same text (obs80/decoded_values).

#include <string>

#include "reference/AdesError.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

// Gives the text stored under key; a missing field and a field holding a number both throw
// AdesError, so callers can always treat the result as a string.
const std::string& textField(const LineRecord& record, std::string_view key) {
    const auto field = record.find(key);
    const std::string* text = field == record.end() ? nullptr : std::get_if<std::string>(&field->second);
    if (text == nullptr) {
        throw AdesError("The line record has no text field '" + std::string(key) + "'");
    }
    return *text;
}

}  // namespace

// Checks the date field, counts its precision into counts, then stores the ISO timestamp as
// obsTime and its precision as precTime; radar is passed on to checked_time unchanged.
void checkDate(LineRecord& record, SexagesimalCounts& counts, bool radar) {
    const std::string& date = textField(record, "date");
    SexagesimalTally tally(counts);
    const obs80::IsoTime iso = withAdesErrors([&] { return obs80::checked_time(date, radar, &tally); });
    record.insert_or_assign("obsTime", iso.timestamp());
    record.insert_or_assign("precTime", iso.prec_time);
}

void checkRa(LineRecord& record, SexagesimalCounts& counts) {
    // Copied rather than referenced, because the inserts below can append to the record's vector
    // and move its fields, and the field text is read again after them.
    const std::string field = textField(record, "raSexagesimal");
    const DecimalAngle ra = sexRaToDecRa(field, counts);
    record.insert_or_assign("precRA", ra.prec);
    record.insert_or_assign("ra", ra.degrees);
    // Turns the decimal back into text at the same precision and throws unless it matches the
    // field exactly; ra and precRA are already in the record when that happens.
    withAdesErrors([&] { obs80::require_ra_reads_back(field, {{.prec = ra.prec}, false, ra.degrees}); });
}

// Works like checkRa, but on decSexagesimal, storing dec and precDec and requiring the declination
// to read back the same.
void checkDec(LineRecord& record, SexagesimalCounts& counts) {
    const std::string field = textField(record, "decSexagesimal");
    const DecimalAngle dec = sexDeclToDecDecl(field, counts);
    record.insert_or_assign("precDec", dec.prec);
    record.insert_or_assign("dec", dec.degrees);
    withAdesErrors([&] { obs80::require_dec_reads_back(field, {{.prec = dec.prec}, false, dec.degrees}); });
}

}  // namespace ades
