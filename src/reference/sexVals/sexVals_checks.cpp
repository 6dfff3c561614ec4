// The checks the 80-column decoder runs on every line: convert a field, convert the result
// back, and insist on the very same text.

#include <string>

#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"
#include "reference/sexVals/sexVals_detail.hpp"

namespace ades {
namespace {

const std::string& textField(const LineRecord& record, std::string_view key) {
    const auto field = record.find(key);
    const std::string* text = field == record.end() ? nullptr : std::get_if<std::string>(&field->second);
    if (text == nullptr) {
        throw AdesError("The line record has no text field '" + std::string(key) + "'");
    }
    return *text;
}

}  // namespace

void checkDate(LineRecord& record, SexagesimalCounts& counts, bool radar) {
    const std::string& date = textField(record, "date");
    IsoDate iso = sexDateToISO(date, counts, radar);
    if (iso.precTime < 1) {
        errorSexVal("time precision too high for ADES: precTime=" + detail::precisionText(iso.precTime), date);
    }
    const std::string reverse = isoToSexDate(iso.timestamp, iso.precTime);
    if (reverse != date) {
        errorSexVal(" Date invalid reverse: " + date, reverse);
    }
    record.insert_or_assign("obsTime", std::move(iso.timestamp));
    record.insert_or_assign("precTime", iso.precTime);
}

void checkRa(LineRecord& record, SexagesimalCounts& counts) {
    const std::string& field = textField(record, "raSexagesimal");
    const DecimalAngle ra = sexRaToDecRa(field, counts);
    record.insert_or_assign("precRA", ra.prec);
    record.insert_or_assign("ra", ra.degrees);
    const std::string reverse = decRaToSexRa(ra.degrees, ra.prec);
    if (reverse != field) {
        errorSexVal(" RA invalid reverse  = " + reverse + " vs " + field + " decimal " + ra.degrees, field);
    }
}

void checkDec(LineRecord& record, SexagesimalCounts& counts) {
    const std::string& field = textField(record, "decSexagesimal");
    const DecimalAngle dec = sexDeclToDecDecl(field, counts);
    record.insert_or_assign("precDec", dec.prec);
    record.insert_or_assign("dec", dec.degrees);
    const std::string reverse = degDeclToSexDecl(dec.degrees, dec.prec);
    if (reverse != field) {
        errorSexVal(" Declination invalid reverse  = " + reverse + " vs " + field + " decimal " + dec.degrees,
                    field);
    }
}

}  // namespace ades
