// Right ascension and declination between sexagesimal text and decimal degrees, as the 80-column
// layer reads them (obs80/decoded_values) and writes them back (obs80/print_sexagesimal).

#include "obs80/print_sexagesimal.hpp"
#include "reference/Obs80Failures.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace ades {
namespace {

namespace obs80 = vantiro::obs80;

DecimalAngle decimalAngle(obs80::DegreesValue value) { return {std::move(value.degrees), value.value.prec}; }

}  // namespace

DecimalAngle sexRaToDecRa(std::string_view sexRa, SexagesimalCounts& counts) {
    SexagesimalTally tally(counts);
    return decimalAngle(withAdesErrors([&] { return obs80::ra_to_degrees(sexRa, &tally); }));
}

std::string decRaToSexRa(std::string_view decRa, double prec) {
    std::string field;
    withAdesErrors([&] { obs80::append_ra_field(field, obs80::angle_degrees(decRa), prec); });
    return field;
}

DecimalAngle sexDeclToDecDecl(std::string_view sexDec, SexagesimalCounts& counts) {
    SexagesimalTally tally(counts);
    return decimalAngle(withAdesErrors([&] { return obs80::dec_to_degrees(sexDec, &tally); }));
}

std::string degDeclToSexDecl(std::string_view decDecl, double prec) {
    std::string field;
    withAdesErrors([&] { obs80::append_dec_text_field(field, decDecl, prec); });
    return field;
}

}  // namespace ades
