// Placeholders for the OBS80 reader and writer until they are built: each fails
// with a clear message instead of a link error.

#include "core/errors.hpp"
#include "core/obs80/obs80.hpp"

namespace vantiro {
namespace {

[[noreturn]] void fail_not_available(std::string_view what) {
    throw ConversionError(std::string(what) + " is not available in this build yet.");
}

}  // namespace

AstrometryDocument parse_obs80(std::string_view) { fail_not_available("Reading OBS80"); }
std::string write_obs80(const AstrometryDocument&, bool) { fail_not_available("Writing OBS80"); }

}  // namespace vantiro
