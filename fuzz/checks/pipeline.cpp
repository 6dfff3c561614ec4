// The whole conversion pipeline, as `vantiro convert` runs it: the input, whatever its format,
// converted to every target format; each output must read back as its own format, and every ADES
// output with the same number of observations. OBS80 output must read back, with no more
// observations than that: an observation it cannot hold (one without a time) is written as a
// line its reader skips, with a warning.

#include <optional>
#include <string>
#include <string_view>

#include "core/ades_xml/xml_events.hpp"
#include "core/errors.hpp"
#include "core/formats.hpp"
#include "core/pipeline.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_pipeline(std::string_view bytes) {
    const std::string text = text::decode_file_bytes(bytes);
    std::optional<std::size_t> observations;
    std::string first_target;
    std::optional<std::size_t> obs80_observations;
    for (const std::string_view target : target_formats()) {
        std::string written;
        try {
            written = convert_text(text, target);
        } catch (const ConversionError&) {
            continue;
        } catch (const xml::XmlParseError&) {
            return;  // the input is no well-formed XML: every target fails the same way
        }
        const std::size_t read_back = parse_text(written, target).observations.size();
        if (target == FORMAT_OBS80) {
            obs80_observations = read_back;
            continue;
        }
        if (!observations) {
            observations = read_back;
            first_target = target;
        } else if (read_back != *observations) {
            throw PropertyViolation(std::string(target) + " output reads back " + std::to_string(read_back) +
                                    " observations, " + first_target + " output " + std::to_string(*observations));
        }
    }
    if (observations && obs80_observations && *obs80_observations > *observations) {
        throw PropertyViolation("obs80 output reads back more observations than the ADES outputs hold");
    }
}

}  // namespace vantiro::fuzz
