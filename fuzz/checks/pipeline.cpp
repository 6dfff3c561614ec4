// The whole conversion pipeline, as `vantiro convert` runs it: the input, whatever its format,
// converted to every target format; each output must read back as its own format, and every ADES
// output with the same number of observations. OBS80 output must read back every one of them but
// those the conversion reports as left out (an 80-column line cannot hold an observation without
// a time, or with a declination of three digits of degrees).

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
    std::size_t obs80_left_out = 0;
    for (const std::string_view target : target_formats()) {
        std::string written;
        SkippedLines skipped;
        try {
            written = convert_text(text, target, {}, {}, "merge", true, nullptr, &skipped);
        } catch (const ConversionError&) {
            continue;
        } catch (const xml::XmlParseError&) {
            return;  // the input is no well-formed XML: every target fails the same way
        }
        const std::size_t read_back = parse_text(written, target).observations.size();
        if (target == FORMAT_OBS80) {
            obs80_observations = read_back;
            for (const SkippedLine& line : skipped) {
                if (line.reason.starts_with("observation ") && line.reason.find(" left out: ") != std::string::npos) {
                    ++obs80_left_out;
                }
            }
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
    if (observations && obs80_observations && *obs80_observations + obs80_left_out != *observations) {
        throw PropertyViolation("obs80 output reads back " + std::to_string(*obs80_observations) + " observations and " +
                                std::to_string(obs80_left_out) + " were reported left out; the ADES outputs hold " +
                                std::to_string(*observations));
    }
}

}  // namespace vantiro::fuzz
