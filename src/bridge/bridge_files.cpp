/*
 * Bridge file helpers: one reads a path's text through read_text, the other picks a file suffix by
 * matching the format name's prefix.
 */
#include "bridge/bridge_files.hpp"

#include "core/formats.hpp"
#include "core/pipeline.hpp"

namespace vantiro {

std::string _read_text(const std::filesystem::path& path) { return read_text(path.string()); }

std::string _suffix_for_format(std::string_view format) {
    if (format == FORMAT_OBS80) {
        return ".obs";
    }
    if (format.starts_with("ades-xml")) {
        return ".xml";
    }
    if (format.starts_with("ades-psv")) {
        return ".psv";
    }
    return ".txt";
}

}  // namespace vantiro
