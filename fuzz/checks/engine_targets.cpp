#include "engine_targets.hpp"

#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "fuzz_input.hpp"

namespace vantiro::fuzz {

void write_every_target(const AstrometryDocument& document) {
    for (const std::string_view target : target_formats()) {
        std::string written;
        try {
            written = write_document(document, target);
        } catch (const ConversionError&) {
            continue;
        }
        if (target == FORMAT_OBS80) continue;  // lines it cannot hold are checked by the OBS80 target
        const AstrometryDocument again = parse_text(written, target);
        if (again.observations.size() != document.observations.size()) {
            throw PropertyViolation(std::string(target) + " output reads back " + std::to_string(again.observations.size()) +
                                    " of " + std::to_string(document.observations.size()) + " observations");
        }
    }
}

}  // namespace vantiro::fuzz
