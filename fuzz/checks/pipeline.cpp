// The whole conversion, as `vantiro convert` runs it: the input, whatever its format, converted
// to every target format; each output must read back as its own format, every ADES output with
// the same number of observations, the OBS80 output with all of them but those the conversion
// reports as left out (an 80-column line cannot hold an observation without a time, or with a
// declination of three digits of degrees).

#include "engine_targets.hpp"
#include "fuzz_input.hpp"

namespace vantiro::fuzz {

void check_pipeline(std::string_view bytes) {
    convert_to_every_target(bytes, [](const DetectedFormat&) { return true; });
}

}  // namespace vantiro::fuzz
