// The ADES XML reader on any text; what it reads is written to every target.

#include <cstddef>
#include <string>

#include "core/ades_xml/ades_xml.hpp"
#include "core/ades_xml/xml_events.hpp"
#include "core/errors.hpp"
#include "engine_targets.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_ades_xml_reader(std::string_view bytes) {
    const std::string text = text::decode_file_bytes(bytes);
    try {
        write_every_target(parse_ades_xml(text));
    } catch (const xml::XmlParseError&) {
        // not well-formed
    } catch (const ConversionError&) {
        // no ades root, or no optical observation
    }
}

}  // namespace vantiro::fuzz
