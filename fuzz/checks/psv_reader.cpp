// ADES PSV inputs, converted as `vantiro convert` converts them, to every target.

#include "engine_targets.hpp"
#include "fuzz_input.hpp"

namespace vantiro::fuzz {

void check_psv_reader(std::string_view bytes) {
    convert_to_every_target(bytes, [](const DetectedFormat& source) { return source.is_ades_psv(); });
}

}  // namespace vantiro::fuzz
