// The sexagesimal readers of both engines on any field, and the writers on what they read.

#include <cstddef>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80_sexagesimal.hpp"
#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/sexVals/sexVals.hpp"

namespace vantiro::fuzz {
namespace {

// Reads the field as an RA and as a Dec. Whatever reads must write back, and a written RA must be
// exactly 12 columns. ConversionError is the only exception caught; any other leaves the check.
void own_engine(std::string_view field) {
    try {
        const double ra = sexagesimal_ra_to_deg(field);
        require(deg_to_ra_sexagesimal(ra).size() == 12, "a written RA has 12 columns");
    } catch (const ConversionError&) {
    }
    try {
        const double dec = sexagesimal_dec_to_deg(field);
        deg_to_dec_sexagesimal(dec);
    } catch (const ConversionError&) {
    }
}

// One counts object is shared: checkSexagesimal fills it and both readers receive it. The readers
// still run when the check throws.
void toolkit(std::string_view field) {
    ades::SexagesimalCounts counts;
    try {
        ades::checkSexagesimal(field, counts);
    } catch (const ades::AdesError&) {
    }
    try {
        const ades::DecimalAngle ra = ades::sexRaToDecRa(field, counts);
        ades::decRaToSexRa(ra.degrees, ra.prec);
    } catch (const ades::AdesError&) {
    }
    try {
        const ades::DecimalAngle dec = ades::sexDeclToDecDecl(field, counts);
        ades::degDeclToSexDecl(dec.degrees, dec.prec);
    } catch (const ades::AdesError&) {
    }
}

}  // namespace

// Each input goes to both engines in turn, and neither uses the other's result.
void check_sexagesimal(std::string_view bytes) {
    own_engine(bytes);
    toolkit(bytes);
}

}  // namespace vantiro::fuzz
