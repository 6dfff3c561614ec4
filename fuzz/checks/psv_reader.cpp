// The PSV reader on any text, as version 2017 and 2022; what it reads is written to every target.

#include <cstddef>
#include <string>

#include "core/errors.hpp"
#include "core/psv/psv.hpp"
#include "engine_targets.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_psv_reader(std::string_view bytes) {
    const std::string text = text::decode_file_bytes(bytes);
    for (const char* version : {"2017", "2022"}) {
        try {
            const AstrometryDocument document = parse_ades_psv(text, version);
            write_every_target(document);
        } catch (const ConversionError&) {
            // a column header without ra and dec
        }
    }
}

}  // namespace vantiro::fuzz
