// Placeholders for the ADES XML reader and writer until they are built: each fails with a clear
// message instead of a link error.

#include "core/ades_xml/ades_xml.hpp"
#include "core/errors.hpp"

namespace vantiro {
namespace {

[[noreturn]] void fail_not_available(std::string_view what) {
    throw ConversionError(std::string(what) + " is not available in this build yet.");
}

}  // namespace

AstrometryDocument parse_ades_xml(std::string_view) { fail_not_available("Reading ADES XML"); }
std::string write_ades_xml(const AstrometryDocument&, std::string_view) {
    fail_not_available("Writing ADES XML");
}

}  // namespace vantiro
