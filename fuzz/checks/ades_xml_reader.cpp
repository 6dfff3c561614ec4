// ADES XML inputs, converted as `vantiro convert` converts them, to every target.

#include "engine_targets.hpp"
#include "fuzz_input.hpp"

namespace vantiro::fuzz {

void check_ades_xml_reader(std::string_view bytes) {
    convert_to_every_target(bytes, [](const DetectedFormat& source) { return source.is_ades_xml(); });
}

}  // namespace vantiro::fuzz
