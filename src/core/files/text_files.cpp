// Reading text files with the decoding policy, and writing them so that an existing file is
// replaced only by a complete new one.

#include "core/files/file_output.hpp"
#include "core/files/posix_file.hpp"
#include "core/pipeline.hpp"
#include "text/decode.hpp"

namespace vantiro {

std::string read_text(const std::string& path) {
    return text::decode_file_bytes_in_place(read_all_bytes(open_for_reading(path), path));
}

void write_text(const std::string& path, std::string_view text) {
    FileOutput output(path);
    output.write(text);
    output.commit();
}

}  // namespace vantiro
