// Format detection and block counting on any text, with any file name.

#include <cstddef>

#include "core/blocks.hpp"
#include "core/formats.hpp"
#include "fuzz_input.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_detect(std::string_view bytes) {
    // The first line names the file, the rest is its content as the application decodes it.
    const auto pieces = leading_lines(bytes, 2);
    const std::string_view filename = pieces.size() == 2 ? pieces[0] : std::string_view{};
    const std::string text = text::decode_file_bytes(pieces.back());

    const std::string format = detect_format_text(text, filename);
    require(!format.empty(), "detection gives a format");
    require(count_ades_blocks(text, format, filename) >= 1, "every text has a block");
    require(formats_compatible(format, format), "a detected format is compatible with itself");
}

}  // namespace vantiro::fuzz
