// decode80ColumnDataLine on any line: a record, or the toolkit's error.

#include <sstream>
#include <string>

#include "fuzz_input.hpp"
#include "reference/AdesError.hpp"
#include "reference/mpc80col/mpc80col_decode.hpp"
#include "text/decode.hpp"

namespace vantiro::fuzz {

void check_decode80(std::string_view bytes) {
    // The converter hands the decoder one decoded line without its line end.
    const std::string line(leading_lines(text::decode_file_bytes(bytes), 1).front());
    std::ostringstream report;
    ades::SexagesimalCounts counts;
    ades::DecodeContext context{report, counts, 1};
    try {
        ades::decode80ColumnDataLine(line, context);
    } catch (const ades::AdesError&) {
    }
}

}  // namespace vantiro::fuzz
