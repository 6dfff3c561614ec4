// OBS80 inputs, converted as `vantiro convert` converts them, to every target: OBS80 written from
// OBS80 reads back whole but for the observations reported as left out.

#include "engine_targets.hpp"
#include "fuzz_input.hpp"

namespace vantiro::fuzz {

void check_obs80_reader(std::string_view bytes) {
    convert_to_every_target(bytes, [](const DetectedFormat& source) { return source == DetectedFormat::known(Format::obs80()); });
}

}  // namespace vantiro::fuzz
