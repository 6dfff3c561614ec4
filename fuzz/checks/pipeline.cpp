// The whole conversion pipeline, as `vantiro convert` runs it: the input, whatever its format,
// converted to every target format; each output must read back as its own format with the
// observations the conversion wrote, the same number for every target that could hold them.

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
        if (!observations) {
            observations = read_back;
            first_target = target;
        } else if (read_back != *observations) {
            throw PropertyViolation(std::string(target) + " output reads back " + std::to_string(read_back) +
                                    " observations, " + first_target + " output " + std::to_string(*observations));
        }
    }
}

}  // namespace vantiro::fuzz
