// The OBS80 reader never fails; what it reads is written to every target, and OBS80 written by
// the writer reads back with the same number of observations.

#include <cstddef>
#include <string>

#include "core/errors.hpp"
#include "core/obs80/obs80.hpp"
#include "engine_targets.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_obs80_reader(std::string_view bytes) {
    const std::string text = text::decode_file_bytes(bytes);
    const AstrometryDocument document = parse_obs80(text);
    if (document.observations.empty()) return;

    write_every_target(document);
    try {
        const AstrometryDocument again = parse_obs80(write_obs80(document));
        require(again.observations.size() == document.observations.size(),
                      "OBS80 written from OBS80 reads back whole");
    } catch (const ConversionError&) {
        // an identifier the writer cannot pack
    }
}

}  // namespace vantiro::fuzz
